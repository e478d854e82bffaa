#pragma once

#include <cstdint>

namespace game {

/// Whether an anchored object also turns to face the camera.
enum class UIAnchorMode : std::int32_t { AlwaysFaceCamera = 0, FaceAsIs = 1 };

} // namespace game
