/*
 * Sizes the sphere by its largest absolute scale: radius 0.5 under scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::WorldShape(const glm::vec3& lossyScale) const {
    const glm::vec3 scale = glm::abs(lossyScale);
    return {ColliderShape::Kind::Sphere,
            glm::vec3(radius * std::max({scale.x, scale.y, scale.z}), 0.0f, 0.0f), 1};
}

} // namespace engine
