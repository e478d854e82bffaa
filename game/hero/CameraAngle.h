#pragma once

#include <cstdint>

namespace game {

/// How the camera rig follows the hero.
enum class CameraAngle : std::int32_t {
    TopDown = 0,
    ThirdPerson = 1,
};

} // namespace game
