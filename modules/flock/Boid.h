#pragma once

#include "flock/BoidState.h"
#include "kit/AIProperties.h"
#include "kit/PoolableObject.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavPath.h"

#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class PathRequester;
class Transform;
} // namespace engine

namespace game {

class IVelocityObject;

/// A flocking agent that follows a cursor (an object reporting its velocity): near it, it copies the
/// cursor's velocity while keeping clear of its flock mates and near the flock's centre; too far behind
/// or too close, it asks for a path over the navigation graph and walks it. It stays on the ground.
class Boid : public engine::Cloneable<Boid>, public PoolableObject {
public:
    Boid() = default;
    /// A clone keeps the settings; handlers, path and state start afresh.
    Boid(const Boid& other);

    glm::vec3 Velocity{0.0f};
    glm::vec3 NextVelocity{0.0f};
    glm::vec3 NextPosition{0.0f};
    /// At the last waypoint, or following outside the inner radius with no flock mate too close.
    bool SafeArea = false;
    /// Positions of flock mates nearer than `OtherAvoidanceLimit`, refilled by the manager each frame.
    std::vector<glm::vec3> OtherCollisionRisks;
    /// The part that faces the direction of travel.
    engine::Ref<engine::Transform> _RotTransform;
    BoidState boidState = BoidState::MovingWithCursor;
    /// State to enter when the pending path search succeeds.
    BoidState targetSearchState = BoidState::MovingToCursor;
    engine::Ref<engine::PathRequester> seeker;
    /// The last successful path; no waypoints before the first.
    engine::NavPath currentPath;
    const AIProperties* currAIProperties = nullptr;
    std::int32_t currentWaypoint = 0;
    IVelocityObject* cursor = nullptr;
    glm::vec3 lastCursorPosition{0.0f};
    glm::vec3 lastAvgVelocity{0.0f};
    glm::vec3 lastAvgPosition{0.0f};
    bool isMoving = false;
    engine::Ref<engine::Transform> customTrans;
    engine::Event<> OnMoveStart;
    engine::Event<> OnMoveStop;

    /// Uses `properties` (shared, not copied) for weights and limits.
    Boid& SetAIProperties(const AIProperties& properties);
    /// Follows `controller`, a component of a scene object (or none).
    Boid& SetCursor(IVelocityObject* controller);
    /// Asks for a path to `position` and walks it there.
    void MoveTo(const glm::vec3& position);
    /// Follows the cursor again.
    void MoveWithCursor();

    auto Refs() { return std::tie(_RotTransform, customTrans); }
    void OnObjectRecycle() override;
    void OnObjectReset() override;
    /// Takes a path answer: walks it, or logs "Error Path: ..." (a repeated message only at each tenfold
    /// count) and keeps waiting.
    virtual void OnPathSearchComplete(const engine::NavPath& path);
    void Update() override;
    void LateUpdate() override;

    /// The manager's position and the flock's averages, each frame; replans when the cursor got away.
    void UpdateMovement(const glm::vec3& cursorPosition, const glm::vec3& avgVelocity,
                        const glm::vec3& avgPosition);
    /// Whether flock mates are too close, and the way from this boid to their mean position.
    std::pair<bool, glm::vec3> CheckOtherCollision() const;
    /// Component-wise mean; zero for an empty list.
    static glm::vec3 GetAveragePosition(const std::vector<glm::vec3>& list);
    /// Whether obstacles overlap the near and the far look-ahead sphere.
    std::pair<bool, bool> CheckObstacles(const glm::vec3& velocity, float deltaTime) const;
    /// Whether ground overlaps the body sphere, and the sphere moved down by `SlopeStepOffset`.
    std::pair<bool, bool> CheckGroundColliders() const;
    /// Lifts the body out of the ground, or drops it onto the ground below.
    void StickToGround();
    void MovePositionY(float y);
    /// Turns `_RotTransform` about the vertical axis to face `direction` (a world point).
    void RotateTowardsImmediately(const glm::vec3& direction);
    /// Stops and asks for a path to the cursor's last position + `offset`.
    void StopAndSearch(const glm::vec3& offset);
    /// Walks the path; at its end enters `finalState`.
    void UpdateForces(BoidState finalState);
    /// Copies the cursor's velocity with the flock terms; retreats when too close.
    void UpdateFollowMovement();

private:
    void RequestPath(const glm::vec3& target);
    /// Whether `CheckObstacles` would give (true, true).
    bool BothObstacleSpheresBlocked(const glm::vec3& velocity, float deltaTime) const;
    void AddFlockTerms();
    void Arrive(BoidState finalState);
    void Steer(const glm::vec3& waypoint);

    std::uint64_t pathToken = 0;
    engine::Ref<engine::Component> cursorComponent;
};

} // namespace game
