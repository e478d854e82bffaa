/*
 * Measures sounds for level and clicks, and scales them to a target loudness. Both public
 * functions use the same gated loudness, which averages the energy of short blocks and ignores the
 * quiet ones. `Measure` only reads its input, while `Normalise` changes the samples in place,
 * alternating gain and limiting until no peak is over the limit or six passes are done.
 */
#include "tools/soundgen/Loudness.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

double Db(double amplitude) {
    // The floor keeps silence finite, at -180 dB.
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double GatedLoudnessDb(const Audio& audio) {
    const std::size_t block = SampleRate / 100 * static_cast<std::size_t>(audio.channels);
    std::vector<double> energies;
    for (std::size_t start = 0; start < audio.samples.size(); start += block) {
        const std::size_t end = std::min(start + block, audio.samples.size());
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i) {
            sum += static_cast<double>(audio.samples[i]) * audio.samples[i];
        }
        energies.push_back(sum / static_cast<double>(end - start));
    }
    if (energies.empty()) {
        return Db(0.0);
    }
    // Energy is amplitude squared, so 20 dB down is a factor of 100. The loudest block passes its
    // own gate, so `count` is at least 1; in pure silence the gate is 0 and every block passes.
    const double gate = *std::max_element(energies.begin(), energies.end()) * 0.01; // -20 dB
    double sum = 0.0;
    int count = 0;
    for (double energy : energies) {
        if (energy >= gate) {
            sum += energy;
            ++count;
        }
    }
    return 10.0 * std::log10(std::max(sum / count, 1e-18));
}

} // namespace

Measurement Measure(const Audio& audio) {
    Measurement m;
    const auto channels = static_cast<std::size_t>(audio.channels);
    const std::size_t frames = audio.Frames();
    m.seconds = static_cast<double>(frames) / SampleRate;
    // A step needs two frames; with fewer, `steps` would be empty and the percentile below would
    // have no element to read.
    if (frames < 2) {
        return m;
    }
    double peak = 0.0;
    double sum = 0.0;
    for (float sample : audio.samples) {
        peak = std::max(peak, static_cast<double>(std::abs(sample)));
        sum += sample;
    }
    m.peakDb = Db(peak);
    m.dc = sum / static_cast<double>(audio.samples.size());
    m.loudnessDb = GatedLoudnessDb(audio);
    std::vector<float> steps;
    steps.reserve(audio.samples.size());
    for (std::size_t c = 0; c < channels; ++c) {
        // Channels are interleaved, so steps are taken within one channel and never between left
        // and right.
        const auto at = [&](std::size_t frame) { return audio.samples[frame * channels + c]; };
        m.edge = std::max(
            {m.edge, static_cast<double>(std::abs(at(0))), static_cast<double>(std::abs(at(frames - 1)))});
        m.seamStep = std::max(m.seamStep, static_cast<double>(std::abs(at(0) - at(frames - 1))));
        for (std::size_t i = 1; i < frames; ++i) {
            steps.push_back(std::abs(at(i) - at(i - 1)));
        }
    }
    const auto p999 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), p999, steps.end());
    m.typicalStep = *p999;
    return m;
}

void Normalise(Audio& ioAudio, double loudnessDb, double peakDb) {
    const double limit = std::pow(10.0, peakDb / 20.0);
    // If even the sixth pass has to limit, the peaks hold and the loudness may end short of the
    // target.
    for (int pass = 0; pass < 6; ++pass) {
        const double gain = std::pow(10.0, (loudnessDb - GatedLoudnessDb(ioAudio)) / 20.0);
        bool over = false;
        for (float& sample : ioAudio.samples) {
            sample = static_cast<float>(sample * gain);
            over = over || std::abs(sample) > limit;
        }
        if (!over) {
            return;
        }
        // Round off the peaks above two thirds of the limit; the next pass restores the loudness.
        const double knee = limit * 2.0 / 3.0;
        for (float& sample : ioAudio.samples) {
            const double x = std::abs(sample);
            if (x > knee) {
                // Leaves the knee with slope 1 and flattens towards the limit: with a limit of 0.9
                // the knee is 0.6, and a sample of 0.9 becomes about 0.83, one of 1.5 about 0.90.
                const double y = knee + (limit - knee) * std::tanh((x - knee) / (limit - knee));
                sample = static_cast<float>(std::copysign(y, sample));
            }
        }
    }
}

} // namespace soundgen
