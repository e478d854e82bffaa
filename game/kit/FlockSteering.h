#pragma once

#include "kit/AIProperties.h"

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class SphereCollider;
class Transform;
} // namespace engine

namespace game {

/// The steering terms every flocking member applies the same way, whatever it chases: the pull towards
/// a target, the terms of its close flock mates and the flock's centre, and the look-ahead for obstacles.
/// Steering runs over the ground plane.
struct FlockSteering {
    /// The centre of a member's body sphere: its position moved by the collider's centre, or just its
    /// position without a collider.
    static glm::vec3 BodyCentre(const engine::Transform& transform, const engine::SphereCollider* body);
    /// (false, zero) without risks; else (true, the mean of `risks` minus `position`).
    static std::pair<bool, glm::vec3> OtherCollision(const std::vector<glm::vec3>& risks,
                                                     const glm::vec3& position);
    /// The pull from `position` towards `target`, of length `CursorAtrractionAmt`.
    static glm::vec3 Seek(const glm::vec3& target, const glm::vec3& position, const AIProperties& p);
    /// Adds to `ioVelocity` the term of the flock mates in `risks` (when there are any), then the pull to
    /// `avgPosition` (when `position` is at least `FlockCenteringLimit` away from it).
    static void AddFlockTerms(glm::vec3& ioVelocity, const glm::vec3& position,
                              const std::vector<glm::vec3>& risks, const glm::vec3& avgPosition,
                              const AIProperties& p);
    /// The same with the mates' term already known: `toMates` as `OtherCollision` gives it.
    static void AddFlockTerms(glm::vec3& ioVelocity, const glm::vec3& position,
                              const std::pair<bool, glm::vec3>& toMates, const glm::vec3& avgPosition,
                              const AIProperties& p);
    /// Whether obstacles overlap the near and the far look-ahead sphere around `centre`, whose radii are
    /// the step `velocity` x `deltaTime` scaled by `FWRCollisionNear` and `FWRCollisionFar`.
    static std::pair<bool, bool> ObstacleSpheres(const glm::vec3& centre, const glm::vec3& velocity,
                                                 float deltaTime, const AIProperties& p);
};

} // namespace game
