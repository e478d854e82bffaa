/*
 * Turns a local capsule into world radius and half straight length, ignoring the scale's sign.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        throw ArgumentOutOfRangeError("A capsule direction must be 0 (x), 1 (y) or 2 (z).", "axis");
    }
    direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::WorldShape(const glm::vec3& lossyScale) const {
    const glm::vec3 scale = glm::abs(lossyScale);
    const float across = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    const float worldRadius = radius * across;
    // Radius 0.5, height 2 and scale (1, 3, 2) along y give radius 1 and half length 3 - 1 = 2; a
    // negative difference becomes 0, a sphere.
    const float halfStraight = std::max(0.0f, height * scale[direction] * 0.5f - worldRadius);
    return {ColliderShape::Kind::Capsule, glm::vec3(worldRadius, halfStraight, 0.0f), direction};
}

} // namespace engine
