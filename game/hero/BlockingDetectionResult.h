#pragma once

#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

namespace game {

/// What one probe direction of the character controller found.
struct BlockingDetectionResult {
    /// The probe's angle offset about the vertical, in degrees.
    float AngleOffset = 0.0f;
    /// Moving in this direction is not possible.
    bool IsBlocked = false;
    /// Sliding along the surface the probe hit is not possible either.
    bool IsNormalBlocked = false;
    /// The probe's capsule-cast hit; its collider is empty when it hit nothing.
    engine::RaycastHit HitInfo;
    /// The probe's offset vector.
    glm::vec3 AngleDirection{0.0f};
};

} // namespace game
