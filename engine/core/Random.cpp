/*
 * Each draw steps one shared state through NextUInt, and the other methods scale that result to
 * their range. InitState spreads a seed over the four words; until it runs, the fixed defaults
 * apply. Repeating a run takes the same seed and the same calls in order.
 */
#include "engine/core/Random.h"

#include "engine/core/PortableMath.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct State {
    std::uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
};

State state;

std::uint64_t SplitMix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// From an all-zero state the shifts and xors would yield zero forever.
void Random::InitState(std::uint64_t seed) {
    std::uint64_t s = seed;
    const std::uint64_t a = SplitMix(s);
    const std::uint64_t b = SplitMix(s);
    state.x = static_cast<std::uint32_t>(a);
    state.y = static_cast<std::uint32_t>(a >> 32);
    state.z = static_cast<std::uint32_t>(b);
    state.w = static_cast<std::uint32_t>(b >> 32) | 1u; // never all zero
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

// An empty range returns without a draw, so the sequence does not advance.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first because the span can exceed int. With span 6, a draw of 0x80000000 scales to
    // 3.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for play and free of a division.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled));
}

float Random::Value() {
    // 24 bits give every float step of [0, 1] including both ends.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    // The root spreads points evenly by area: 0.25 gives radius 0.5, which encloses a quarter of
    // the disc.
    const float radius = std::sqrt(Value());
    const float angle = Value() * 2.0f * std::numbers::pi_v<float>;
    return {radius * portable::Cos(angle), radius * portable::Sin(angle)};
}

} // namespace engine
