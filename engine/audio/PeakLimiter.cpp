#include "engine/audio/PeakLimiter.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int channelCount, int sampleRate) {
    if (channelCount <= 0 || sampleRate <= 0) {
        throw ArgumentOutOfRangeError("A limiter needs at least one channel and a positive rate.",
                                      channelCount <= 0 ? "channels" : "sampleRate");
    }
    channels = static_cast<std::size_t>(channelCount);
    lookAhead = std::max<std::size_t>(1, std::lround(LookAheadSeconds * static_cast<float>(sampleRate)));
    release = std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(sampleRate)));
    delayed.assign(lookAhead * channels, 0.0f);
    envelopes.assign(lookAhead, 1.0f);
    minima.assign(lookAhead, 1.0f);
    minimaSum = static_cast<double>(lookAhead);
}

// Each frame's gain is the mean of the envelope's look-ahead minima over the last look-ahead: every one
// of those minima covers the frame leaving the delay line now, so the mean is no more than the gain that
// frame needs, and it moves in straight ramps rather than jumps.
void PeakLimiter::Process(float* samples, std::size_t frames) noexcept {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* at = samples + frame * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            peak = std::max(peak, std::abs(at[c]));
        }
        const float needed = peak > Ceiling ? Ceiling / peak : 1.0f;
        // Released as the cut below 1, which decays to nothing: the gain itself would stop a rounding
        // step short of 1. A cut too small to change a sample ends outright rather than as denormals.
        cut = std::max(1.0f - needed, cut < 1e-7f ? 0.0f : cut * release);
        envelopes[slot] = 1.0f - cut;
        const float minimum = *std::min_element(envelopes.begin(), envelopes.end());
        minimaSum += static_cast<double>(minimum) - static_cast<double>(minima[slot]);
        minima[slot] = minimum;
        const auto gain = static_cast<float>(minimaSum / static_cast<double>(lookAhead));

        float* in = delayed.data() + slot * channels;
        std::copy(at, at + channels, in);
        slot = (slot + 1) % lookAhead;
        const float* out = delayed.data() + slot * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            at[c] = out[c] * gain;
        }
    }
}

} // namespace engine
