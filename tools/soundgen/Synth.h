#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

constexpr int SampleRate = 44100;

/// Mono samples, nominally -1 to 1.
using Samples = std::vector<float>;

/// A deterministic noise source (xorshift), so every run writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed != 0 ? seed : 1) {}
    /// White noise, -1 to 1.
    float Next();

private:
    std::uint32_t state;
};

/// Frequency moving exponentially from `from` to `to` over `seconds`, then holding.
double Sweep(double from, double to, double seconds, double t);

/// Percussive envelope: a linear attack, then an exponential decay with time constant `decay`.
double Pluck(double attack, double decay, double t);

/// A tone whose frequency and level follow functions of time; `harmonics` are the levels of the
/// overtones 1, 2, 3, ... (1 alone is a sine).
Samples Tone(double seconds, const std::function<double(double)>& frequency,
             const std::function<double(double)>& level, const std::vector<double>& harmonics = {1.0});

/// Noise through a resonant band-pass whose centre follows `centre`, with level `level`.
Samples BandNoise(double seconds, const std::function<double(double)>& centre, double q,
                  const std::function<double(double)>& level, std::uint32_t seed);

/// A plucked string (Karplus-Strong) at `frequency`, decaying over about `seconds`.
Samples PluckedString(double frequency, double seconds, double brightness, std::uint32_t seed);

/// Adds `source` into `ioTarget` from `atSeconds` on, times `gain`, growing the target as needed.
void MixInto(Samples& ioTarget, const Samples& source, double atSeconds, double gain = 1.0);

/// Short fades at both ends so the sound starts and stops without a click.
void FadeEnds(Samples& ioSamples, double fadeInSeconds = 0.002, double fadeOutSeconds = 0.01);

/// Removes any constant offset.
void RemoveDc(Samples& ioSamples);

/// One-pole low-pass at `cutoff` Hz.
void LowPass(Samples& ioSamples, double cutoff);

} // namespace soundgen
