/*
 * Hands the tracker each pair that a rigid body's collider takes part in, then has it compare the
 * whole set with the previous step.
 */
#include "engine/physics/TriggerScan.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

TriggerScan::TriggerScan() {
    overlaps.reserve(64);
}

void TriggerScan::Update(const std::vector<Rigidbody*>& bodies, PhysicsQueries& queries) {
    tracker.Begin();
    for (Rigidbody* body : bodies) {
        bodyColliders.clear();
        body->GetSceneObject().GetComponents(bodyColliders);
        for (Collider* mover : bodyColliders) {
            // Two touching bodies yield their pair twice, once from each side.
            queries.Touching(*mover, overlaps);
            for (Collider* other : overlaps) {
                tracker.Overlapping(*mover, *other);
            }
        }
    }
    tracker.Dispatch();
}

} // namespace engine
