#pragma once

#include <cstdint>

namespace game {

/// What a balloon is doing.
enum class BalloonState : std::int32_t {
    MovingToCustom = 0, ///< straight to a given point at a given speed (knock-back)
    MovingToCursor = 1, ///< steering towards the hero with the flock
    Attacking = 2,      ///< standing at the hero after a strike
    Dead = 3,           ///< declared; nothing enters it
    Frozen = 4,         ///< paused
};

} // namespace game
