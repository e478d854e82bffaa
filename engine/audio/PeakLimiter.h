#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// A look-ahead peak limiter over interleaved float frames: the master bus runs through it so the sum of
/// the music and several loud effects never goes past full scale. The gain falls smoothly over the
/// look-ahead before a peak arrives and recovers over the release time after it; a signal that stays
/// under the ceiling comes out unchanged, only `Latency()` frames later.
class PeakLimiter {
public:
    /// No output sample goes past this (about -0.2 dBFS, so rounding never reaches full scale).
    static constexpr float Ceiling = 0.98f;
    static constexpr float LookAheadSeconds = 0.0015f;
    static constexpr float ReleaseSeconds = 0.06f;

    /// All buffers are made here: processing allocates nothing.
    PeakLimiter(int channels, int sampleRate);

    /// Limits `frames` interleaved frames in place.
    void Process(float* samples, std::size_t frames) noexcept;
    /// How many frames late the signal comes out.
    std::size_t Latency() const { return lookAhead - 1; }

private:
    std::size_t channels;
    std::size_t lookAhead;
    float release;
    // How far the envelope is below 1.
    float cut = 0.0f;
    // Rings over the look-ahead: the delayed frames, the envelope, and its minimum over the look-ahead
    // whose running mean is the gain.
    std::vector<float> delayed;
    std::vector<float> envelopes;
    std::vector<float> minima;
    double minimaSum;
    std::size_t slot = 0;
};

} // namespace engine
