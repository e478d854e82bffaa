/*
 * Feeds generated stereo tones through the limiter and compares output with input. The limiter
 * works in place and delays the signal by Latency() frames, so output frame f belongs to input
 * frame f - latency. A signal under the ceiling must come through exactly, and a loud burst must
 * be turned down by a gain that both sides share, that moves gradually and that returns to 1.
 */
#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

constexpr int Rate = 44100;
constexpr float Pi = 3.14159265f;

// Interleaved stereo: a tone on both sides, the right one a little quieter and out of phase.
std::vector<float> Tone(std::size_t frames, float amplitude, float hz) {
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float phase = 2.0f * Pi * hz * static_cast<float>(i) / Rate;
        samples[2 * i] = amplitude * std::sin(phase);
        // The sides differ in size and sign, so swapped sides or a separate gain for each would
        // show.
        samples[2 * i + 1] = -0.8f * amplitude * std::sin(phase);
    }
    return samples;
}

// Runs `samples` through a fresh limiter in blocks of the given sizes, cycling through them.
std::vector<float> Limit(std::vector<float> samples, const std::vector<std::size_t>& blocks) {
    PeakLimiter limiter(2, Rate);
    const std::size_t frames = samples.size() / 2;
    // With {1024, 7, 333, 1} the blocks start at frames 0, 1024, 1031, 1364 and 1365, where 1024
    // comes round again; the last block is cut to the frames left. At least one size must be
    // nonzero, or `at` never advances.
    for (std::size_t at = 0, next = 0; at < frames; next = (next + 1) % blocks.size()) {
        const std::size_t count = std::min(blocks[next], frames - at);
        limiter.Process(samples.data() + at * 2, count);
        at += count;
    }
    return samples;
}

TEST(PeakLimiter, ASignalUnderTheCeilingComesOutUnchangedOnlyLater) {
    const std::vector<float> in = Tone(20000, 0.97f, 440.0f);
    const std::vector<float> out = Limit(in, {1024, 7, 333, 1});
    const std::size_t latency = PeakLimiter(2, Rate).Latency();
    ASSERT_GT(latency, 0u);
    ASSERT_LT(latency, 100u) << "under 2.5 ms: nobody hears the delay";
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The latency counts frames, so it is doubled for interleaved samples; until then the
        // output is silence.
        const float expected = i < latency * 2 ? 0.0f : in[i - latency * 2];
        ASSERT_EQ(out[i], expected) << "sample " << i;
    }
}

// Music at half scale, and for a quarter second three loud effects on top that sum far past full scale.
TEST(PeakLimiter, ABurstThatWouldClipStaysUnderFullScaleWithASmoothGain) {
    const std::size_t frames = 2 * Rate;
    std::vector<float> in = Tone(frames, 0.5f, 220.0f);
    const std::vector<float> burst = Tone(frames, 0.84f, 587.0f);
    // Frames 11025 to 22049, as sample indices 22050 to 44099. There the tones can add up to 0.5 +
    // 2.4 * 0.84, about 2.5.
    for (std::size_t i = Rate / 4 * 2; i < Rate / 2 * 2; ++i) {
        in[i] += 2.4f * burst[i];
    }
    const std::vector<float> out = Limit(in, {1024});
    EXPECT_EQ(out, Limit(in, {100, 3, 4096})) << "the blocks the device asks for change nothing";

    const std::size_t latency = PeakLimiter(2, Rate).Latency();
    float inPeak = 0.0f;
    float outPeak = 0.0f;
    float lowestGain = 1.0f;
    float previousGain = 1.0f;
    std::size_t previousFrame = latency;
    float largestStep = 0.0f;
    for (std::size_t frame = latency; frame < frames; ++frame) {
        const float* source = &in[(frame - latency) * 2];
        const float* limited = &out[frame * 2];
        inPeak = std::max({inPeak, std::abs(source[0]), std::abs(source[1])});
        outPeak = std::max({outPeak, std::abs(limited[0]), std::abs(limited[1])});
        if (std::abs(source[0]) < 0.05f) {
            continue; // too close to zero to read the gain from
        }
        const float gain = limited[0] / source[0];
        EXPECT_NEAR(limited[1], source[1] * gain, 1e-5f) << "both sides get the same gain";
        lowestGain = std::min(lowestGain, gain);
        // Skipped frames leave gaps between readings, so the change in gain is divided by the
        // frames since the last one.
        largestStep =
            std::max(largestStep, std::abs(gain - previousGain) / static_cast<float>(frame - previousFrame));
        previousGain = gain;
        previousFrame = frame;
        // Past frame 79380 of 88200, 1.8 seconds in; the burst ended at 0.5 seconds.
        if (frame > frames * 9 / 10) {
            EXPECT_NEAR(gain, 1.0f, 1e-5f) << "the gain is back once the burst has long passed";
        }
    }
    EXPECT_GT(inPeak, 2.0f);
    EXPECT_LE(outPeak, PeakLimiter::Ceiling + 1e-6f) << "under the ceiling but for rounding";
    EXPECT_GT(outPeak, PeakLimiter::Ceiling * 0.95f) << "the loudest peak is brought down, not silenced";
    // Bringing a peak of 2.5 down to about 1 takes a gain near 0.4.
    EXPECT_LT(lowestGain, 0.45f);
    EXPECT_LT(largestStep, 0.02f) << "the gain ramps; a hard clip would jump";
}

} // namespace
} // namespace engine
