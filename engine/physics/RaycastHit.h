#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

class Collider;

/// What a ray or shape cast hit: the first contact along the cast.
struct RaycastHit {
    /// World point of contact.
    glm::vec3 point{0.0f};
    /// World surface normal at the contact, facing back along the cast.
    glm::vec3 normal{0.0f};
    /// Distance travelled along the cast before the contact.
    float distance = 0.0f;
    /// The collider hit; empty when nothing was hit (or the collider is gone).
    Ref<Collider> collider;
};

} // namespace engine
