/*
 * Gives half sizes, unsigned: size 2 at scale -3 becomes 3.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

ColliderShape BoxCollider::WorldShape(const glm::vec3& lossyScale) const {
    return {ColliderShape::Kind::Box, glm::abs(size * lossyScale) * 0.5f, 1};
}

} // namespace engine
