/*
 * Computes the velocity terms of a flock member and its obstacle look-ahead. No state is kept:
 * callers pass in the positions and tuning, and `AddFlockTerms` accumulates onto the velocity it
 * is given. Offsets are flattened before they are normalised, so a height difference does not
 * shorten a pull.
 */
#include "kit/FlockSteering.h"

#include "kit/VectorMath.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <glm/geometric.hpp>

namespace game {

glm::vec3 FlockSteering::BodyCentre(const engine::Transform& transform, const engine::SphereCollider* body) {
    // The collider's centre is an offset in the transform's own space, so it goes through
    // `TransformVector` before being added to the position.
    return transform.Position() + (body ? transform.TransformVector(body->Center()) : glm::vec3(0.0f));
}

std::pair<bool, glm::vec3> FlockSteering::OtherCollision(const std::vector<glm::vec3>& risks,
                                                         const glm::vec3& position) {
    // The flag separates "no mates" from mates whose mean lies exactly on `position`, which also
    // gives a zero offset.
    if (risks.empty()) {
        return {false, glm::vec3(0.0f)};
    }
    return {true, VectorMath::Average(risks) - position};
}

glm::vec3 FlockSteering::Seek(const glm::vec3& target, const glm::vec3& position, const AIProperties& p) {
    // Normalising first would weaken the pull: an offset of 3 along the ground and 4 up would keep
    // only 0.6 of its length once flattened.
    return VectorMath::Normalized(VectorMath::Flat(target - position)) * p.CursorAtrractionAmt;
}

void FlockSteering::AddFlockTerms(glm::vec3& ioVelocity, const glm::vec3& position,
                                  const std::vector<glm::vec3>& risks, const glm::vec3& avgPosition,
                                  const AIProperties& p) {
    AddFlockTerms(ioVelocity, position, OtherCollision(risks, position), avgPosition, p);
}

void FlockSteering::AddFlockTerms(glm::vec3& ioVelocity, const glm::vec3& position,
                                  const std::pair<bool, glm::vec3>& toMates, const glm::vec3& avgPosition,
                                  const AIProperties& p) {
    if (toMates.first) {
        // The offset points at the mates, so a negative `OtherAvoidanceAmt` pushes away from them
        // and a positive one pulls closer.
        ioVelocity += VectorMath::Normalized(VectorMath::Flat(toMates.second)) * p.OtherAvoidanceAmt;
    }
    const glm::vec3 toCentre = avgPosition - position;
    // The limit is tested on the unflattened distance, so height counts here though not in the
    // pull's direction.
    if (glm::length(toCentre) >= p.FlockCenteringLimit) {
        ioVelocity += VectorMath::Normalized(VectorMath::Flat(toCentre)) * p.FlockCenteringAmt;
    }
}

std::pair<bool, bool> FlockSteering::ObstacleSpheres(const glm::vec3& centre, const glm::vec3& velocity,
                                                     float deltaTime, const AIProperties& p) {
    // At speed 10 and a step of 0.02 the reach is 0.2, so a factor of 5 gives a radius of 1. A
    // member at rest gets radius 0.
    const float reach = glm::length(velocity) * deltaTime;
    return {engine::Physics::CheckSphere(centre, reach * p.FWRCollisionNear, p.ObstacleLayers),
            engine::Physics::CheckSphere(centre, reach * p.FWRCollisionFar, p.ObstacleLayers)};
}

} // namespace game
