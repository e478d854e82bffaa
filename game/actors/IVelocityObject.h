#pragma once

#include <glm/vec3.hpp>

namespace game {

/// Something that moves and can tell where: followed by flocking agents.
class IVelocityObject {
public:
    virtual ~IVelocityObject() = default;

    /// The current velocity.
    virtual glm::vec3 GetVelocity() = 0;
    /// The current input direction.
    virtual glm::vec3 GetMovementDirection() = 0;
};

} // namespace game
