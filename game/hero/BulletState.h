#pragma once

#include <cstdint>

namespace game {

/// Where a bullet is in its life.
enum class BulletState : std::int32_t {
    Static = 0,  ///< not launched
    Moving = 1,  ///< launched, can hit
    Blasted = 2, ///< has hit; waiting to be returned
};

} // namespace game
