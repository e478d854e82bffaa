#pragma once

#include "actors/IVelocityObject.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstddef>

namespace game {
class SimplePath;
}

namespace arena {

/// The hero of the flock demo: walks a looped path around the arena, or goes where the keys (or a pad)
/// steer it, kept on walkable ground. Boids follow the velocity it reports.
class FlockPilot : public engine::Cloneable<FlockPilot>, public game::IVelocityObject {
public:
    /// The loop walked when no key is held.
    engine::Ref<game::SimplePath> route;
    /// Units per second.
    float speed = 1.6f;

    glm::vec3 GetVelocity() override { return velocity; }
    glm::vec3 GetMovementDirection() override { return direction; }

    void Update() override;

private:
    glm::vec3 Steering();

    glm::vec3 velocity{0.0f};
    glm::vec3 direction{0.0f};
    std::size_t nextPoint = 1;
};

} // namespace arena
