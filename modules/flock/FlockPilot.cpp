#include "flock/FlockPilot.h"

#include "flock/SimplePath.h"
#include "kit/VectorMath.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

#include <glm/geometric.hpp>

namespace arena {

glm::vec3 FlockPilot::Steering() {
    const glm::vec3 keys(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
    if (glm::length(keys) > 0.05f) {
        return game::VectorMath::ClampMagnitude(keys, 1.0f);
    }
    const game::SimplePath* path = route.Get();
    const int count = path ? path->GetPointCount(-1) : 0;
    if (count < 2) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 position = GetTransform().Position();
    // The last point of a loop repeats the first: walk points 0 .. count - 2 round and round.
    if (nextPoint >= static_cast<std::size_t>(count - 1)) {
        nextPoint = 0;
    }
    glm::vec3 target = path->GetPoint(static_cast<int>(nextPoint));
    if (glm::length(game::VectorMath::Flat(target - position)) < 0.2f) {
        nextPoint = (nextPoint + 1) % static_cast<std::size_t>(count - 1);
        target = path->GetPoint(static_cast<int>(nextPoint));
    }
    return game::VectorMath::Normalized(game::VectorMath::Flat(target - position));
}

void FlockPilot::Update() {
    const float dt = engine::Time::DeltaTime();
    direction = Steering();
    engine::Transform& transform = GetTransform();
    const glm::vec3 from = transform.Position();
    glm::vec3 to = from + direction * speed * dt;
    // Keys may push into an obstacle: stay on the nearest walkable point instead.
    if (const engine::NavMesh* graph = engine::Navigation::Current().Graph()) {
        if (std::optional<glm::vec3> walkable = graph->NearestWalkable(to, glm::vec3(1.0f, 2.0f, 1.0f))) {
            to = glm::vec3(walkable->x, from.y, walkable->z);
        }
    }
    velocity = dt > 0.0f ? (to - from) / dt : glm::vec3(0.0f);
    // A route point beyond walkable ground is skipped once the hero stops getting nearer.
    if (glm::length(velocity) < speed * 0.25f && route) {
        ++nextPoint;
    }
    transform.SetPosition(to);
    if (glm::length(direction) > 0.01f) {
        transform.SetForward(direction);
    }
}

} // namespace arena
