/*
 * Goes over the flock after the frame's updates and picks out boids whose path search has ended in
 * an error. Each is moved onto walkable ground if it stands off it, then told to follow the cursor
 * again.
 */
#include "flock/FlockShepherd.h"

#include "flock/AIManager.h"
#include "flock/Boid.h"
#include "flock/BoidManager.h"
#include "kit/VectorMath.h"

#include "engine/core/Transform.h"
#include "engine/nav/PathRequester.h"

#include <glm/geometric.hpp>

namespace arena {

void FlockShepherd::LateUpdate() {
    game::BoidManager* manager = flock.Get();
    if (manager == nullptr) {
        return;
    }
    for (game::Boid* boid : manager->AllBoids()) {
        const engine::PathRequester* seeker = boid->seeker.Get();
        // A boid whose search is still running is left alone, as its answer may yet be good.
        if (boid->boidState != game::BoidState::Seeking || seeker == nullptr || !seeker->IsDone() ||
            !seeker->LastPath().error) {
            continue;
        }
        engine::Transform& transform = boid->GetTransform();
        const glm::vec3 position = transform.Position();
        const glm::vec3 walkable = game::AIManager::Instance().GetWalkableNode(position);
        // Only the horizontal offset counts and the height is kept; offsets up to 0.05 are
        // ignored, so a boid already on walkable ground does not jump.
        if (glm::length(game::VectorMath::Flat(walkable - position)) > 0.05f) {
            transform.SetPosition(glm::vec3(walkable.x, position.y, walkable.z));
        }
        boid->MoveWithCursor();
    }
}

} // namespace arena
