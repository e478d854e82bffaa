/*
 * Generates and shapes mono sound at SampleRate. Tone, BandNoise and PluckedString each build a
 * new buffer from a length in seconds, and the remaining buffer functions mix into or alter one in
 * place. Oscillator phase, filter memory and noise state live only within a call, so equal
 * arguments and seeds repeat the same samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double Tau = 2.0 * std::numbers::pi;

// Negative times count as zero and part frames are dropped: 0.002 s is 88.2, hence 88 frames.
std::size_t FramesOf(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * SampleRate);
}

} // namespace

// The state can't reach zero, where it would stick: the constructor replaces a zero seed and these
// steps turn nonzero into nonzero. Dividing by 2^31 and subtracting 1 maps the 32-bit range to
// -1..1.
float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Equal times give equal ratios, as pitch is heard: 400 to 100 Hz passes 200 Hz halfway. Neither
// end may be zero, and they need the same sign.
double Sweep(double from, double to, double seconds, double t) {
    const double x = std::clamp(t / seconds, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

// Both branches give 1 at t == attack, so the envelope has no step. With an attack of 0 the
// division is never reached for t >= 0.
double Pluck(double attack, double decay, double t) {
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

Samples Tone(double seconds, const std::function<double(double)>& frequency,
             const std::function<double(double)>& level, const std::vector<double>& harmonics) {
    Samples out(FramesOf(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double f = frequency(t);
        double value = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            // Overtones above the Nyquist limit would fold back as noise.
            if (f * static_cast<double>(h + 1) < SampleRate / 2.0) {
                value += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
            }
        }
        out[i] = static_cast<float>(value * level(t));
        // Phase is accumulated rather than computed as f * t, so a changing frequency causes no
        // jump. Wrapping at a full turn leaves whole-number overtones unaffected.
        phase = std::fmod(phase + Tau * f / SampleRate, Tau);
    }
    return out;
}

Samples BandNoise(double seconds, const std::function<double(double)>& centre, double q,
                  const std::function<double(double)>& level, std::uint32_t seed) {
    Samples out(FramesOf(seconds));
    Noise noise(seed);
    // State-variable filter, band-pass output.
    double low = 0.0;
    double band = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The cap at a sixth of the sample rate holds f to at most 2 * sin(pi / 6) = 1; larger
        // values push this filter form towards instability.
        const double f =
            2.0 * std::sin(std::numbers::pi * std::min(centre(t), SampleRate / 6.0) / SampleRate);
        const double input = noise.Next();
        low += f * band;
        // band / q is the damping: a higher q means less of it, so a narrower and more ringing
        // band.
        const double high = input - low - band / q;
        band += f * high;
        out[i] = static_cast<float>(band * level(t));
    }
    return out;
}

Samples PluckedString(double frequency, double seconds, double brightness, std::uint32_t seed) {
    Samples out(FramesOf(seconds));
    // The delay line holds one period, which sets the pitch: 441 Hz needs 100 samples. The minimum
    // of 2 keeps a distinct neighbour to average with.
    const auto period = static_cast<std::size_t>(std::max(2.0, SampleRate / frequency));
    std::vector<double> line(period);
    Noise noise(seed);
    for (double& value : line) {
        value = noise.Next();
    }
    std::size_t at = 0;
    for (float& sample : out) {
        const std::size_t next = (at + 1) % period;
        const double value = line[at];
        // Brightness 1 keeps the sample as it is; 0 averages it with its neighbour, which dulls
        // high overtones with each pass.
        line[at] = brightness * value + (1.0 - brightness) * 0.5 * (value + line[next]);
        // Applied once per period, so high notes die sooner. At 441 Hz a second has 441 passes,
        // leaving about 0.17 of the level.
        line[at] *= 0.996;
        sample = static_cast<float>(value);
        at = next;
    }
    return out;
}

void MixInto(Samples& ioTarget, const Samples& source, double atSeconds, double gain) {
    const std::size_t start = FramesOf(atSeconds);
    if (ioTarget.size() < start + source.size()) {
        ioTarget.resize(start + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        ioTarget[start + i] += static_cast<float>(source[i] * gain);
    }
}

void FadeEnds(Samples& ioSamples, double fadeInSeconds, double fadeOutSeconds) {
    // Both fades are capped at the sound's length; in a very short sound they overlap and
    // multiply.
    const std::size_t in = std::min(FramesOf(fadeInSeconds), ioSamples.size());
    const std::size_t out = std::min(FramesOf(fadeOutSeconds), ioSamples.size());
    for (std::size_t i = 0; i < in; ++i) {
        ioSamples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        ioSamples[ioSamples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void RemoveDc(Samples& ioSamples) {
    if (ioSamples.empty()) {
        return;
    }
    double sum = 0.0;
    for (float sample : ioSamples) {
        sum += sample;
    }
    // Summed in double, since adding many small floats to a large float total would lose
    // precision.
    const auto mean = static_cast<float>(sum / static_cast<double>(ioSamples.size()));
    for (float& sample : ioSamples) {
        sample -= mean;
    }
}

void LowPass(Samples& ioSamples, double cutoff) {
    // Share of the gap to the input closed per sample: about 0.13 for a 1000 Hz cutoff.
    const double a = 1.0 - std::exp(-Tau * cutoff / SampleRate);
    double state = 0.0;
    for (float& sample : ioSamples) {
        state += a * (sample - state);
        sample = static_cast<float>(state);
    }
}

} // namespace soundgen
