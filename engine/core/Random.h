#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

/// The host's random source: one process-wide xorshift128 state, seeded by the host, so that a run
/// with a given seed draws the same numbers every time. Main thread only.
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void InitState(std::uint64_t seed);
    /// An integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float Value();
    /// A point inside (or on) the unit circle, uniformly spread.
    static glm::vec2 InsideUnitCircle();
    /// The next raw 32-bit draw.
    static std::uint32_t NextUInt();
};

} // namespace engine
