#pragma once

#include <cstdint>

namespace game {

/// What a flocking agent is doing.
enum class BoidState : std::int32_t {
    /// Waiting for a path.
    Seeking = 0,
    /// Walking a path towards the cursor.
    MovingToCursor = 1,
    /// Following the cursor directly.
    MovingWithCursor = 2,
    /// Walking a path to a given point.
    MovingToCustom = 3,
    /// Arrived at that point; nothing moves.
    MovingWithCustom = 4,
};

} // namespace game
