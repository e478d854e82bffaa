/*
 * Moves one member of a flock, either along a requested path or freely with a cursor object.
 * `UpdateMovement` stores the cursor and flock averages, fixes the height and decides on a new
 * path; `Update` then computes `NextVelocity` for the current state, and `LateUpdate` turns it
 * into a position. While a search runs the state is `Seeking`, in which neither update moves the
 * boid; `OnPathSearchComplete` switches to the state kept in `targetSearchState`. The later steps
 * use the cursor position stored by `UpdateMovement`, so that call has to come first.
 */
#include "flock/Boid.h"

#include "actors/IVelocityObject.h"
#include "kit/FlockSteering.h"
#include "kit/RandomUtils.h"
#include "kit/VectorMath.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <glm/geometric.hpp>

namespace game {

namespace {

// Stands in wherever `currAIProperties` is null, so a boid without its own properties still has
// values to steer by.
const AIProperties DefaultProperties;

// A target that keeps failing fails for every boid on every replan: each message is logged the first time,
// then again only at each tenfold count, with the count, so a flock cannot flood the log.
void LogPathError(const std::string& message) {
    static std::map<std::string, std::uint64_t, std::less<>>* counts = nullptr;
    if (counts == nullptr) {
        counts = new std::map<std::string, std::uint64_t, std::less<>>();
        // The reset also nulls the pointer, so the next failure builds a new map and registers its
        // reset again.
        engine::StaticResets::Register([] {
            delete counts;
            counts = nullptr;
        });
    }
    auto found = counts->find(message);
    if (found == counts->end()) {
        found = counts->emplace(message, 0).first;
    }
    const std::uint64_t count = ++found->second;
    // Dividing out the tens leaves 1 only for 1 and the powers of ten: 100 goes to 10, then 1, and
    // is logged, while 30 stops at 3 and is not.
    std::uint64_t rest = count;
    while (rest % 10 == 0) {
        rest /= 10;
    }
    if (count == 1) {
        engine::Log::Error("Error Path: " + message);
    } else if (rest == 1) {
        engine::Log::Error("Error Path: " + message + " (" + std::to_string(count) + " times)");
    }
}

} // namespace

// Takes over only the motion values, the turning part and the properties pointer. The path,
// cursor, seeker and callback token are not taken from `other`; the copy gets its own seeker and
// token in `OnObjectReset`.
Boid::Boid(const Boid& other)
    : Cloneable(other), Velocity(other.Velocity), NextVelocity(other.NextVelocity),
      NextPosition(other.NextPosition), _RotTransform(other._RotTransform),
      currAIProperties(other.currAIProperties) {}

Boid& Boid::SetAIProperties(const AIProperties& properties) {
    // Keeps the address, not a copy: the properties must outlive their use by this boid, and later
    // changes to them take effect at once.
    currAIProperties = &properties;
    return *this;
}

Boid& Boid::SetCursor(IVelocityObject* controller) {
    cursor = controller;
    // A controller that is not also a component gives null here, and `UpdateFollowMovement` then
    // treats the cursor's velocity as zero.
    cursorComponent = dynamic_cast<engine::Component*>(controller);
    return *this;
}

void Boid::MoveTo(const glm::vec3& position) {
    boidState = BoidState::Seeking;
    // Set before the request, because the search callback reads it to choose the state that
    // follows `Seeking`.
    targetSearchState = BoidState::MovingToCustom;
    RequestPath(position);
}

void Boid::MoveWithCursor() {
    boidState = BoidState::MovingWithCursor;
    targetSearchState = BoidState::MovingToCursor;
}

void Boid::OnObjectReset() {
    seeker = GetComponent<engine::PathRequester>();
    if (engine::PathRequester* requester = seeker.Get()) {
        // Removing the old token first keeps a repeated reset from leaving two callbacks, which
        // would handle each finished path twice.
        requester->pathCallback.Remove(pathToken);
        pathToken =
            requester->pathCallback.Add([this](const engine::NavPath& path) { OnPathSearchComplete(path); });
    }
    boidState = BoidState::MovingWithCursor;
    // Room for a typical path and a crowd of neighbours, so steady frames allocate nothing.
    currentPath.vectorPath.reserve(32);
    OtherCollisionRisks.reserve(32);
}

void Boid::OnObjectRecycle() {
    // The callback captures `this`, so it is taken off while the boid rests in the pool; otherwise
    // a late path would set it moving again.
    if (engine::PathRequester* requester = seeker.Get()) {
        requester->pathCallback.Remove(pathToken);
    }
    pathToken = 0;
}

void Boid::RequestPath(const glm::vec3& target) {
    if (engine::PathRequester* requester = seeker.Get()) {
        requester->StartPath(GetTransform().Position(), target);
    }
}

void Boid::OnPathSearchComplete(const engine::NavPath& path) {
    // Restarts at the first waypoint even on an error, while the previous path itself is kept in
    // that case.
    currentWaypoint = 0;
    if (path.error) {
        LogPathError(path.errorLog);
        return;
    }
    currentPath = path;
    // A new path starts away from its end; a safe-area flag left from following would end it at once.
    SafeArea = false;
    isMoving = true;
    boidState = targetSearchState;
    OnMoveStart.Invoke();
}

void Boid::UpdateMovement(const glm::vec3& cursorPosition, const glm::vec3& avgVelocity,
                          const glm::vec3& avgPosition) {
    lastCursorPosition = cursorPosition;
    lastAvgVelocity = avgVelocity;
    lastAvgPosition = avgPosition;
    // Done before the distance below is taken, so that distance uses the corrected height.
    StickToGround();
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    const float d = glm::distance(GetTransform().Position(), cursorPosition);
    bool replan = false;
    // On the way to the cursor, a new path is needed only once the cursor has left the path's end:
    // with a limit of 2, an end at x = 0 and the cursor at x = 3, the boid replans; at x = 1 it
    // keeps its path.
    if (boidState == BoidState::MovingToCursor) {
        SafeArea = false;
        replan =
            !currentPath.vectorPath.empty() &&
            glm::distance(cursorPosition, currentPath.vectorPath.back()) >= p.CursorFollowPathFindingLimit;
    } else if (boidState == BoidState::MovingWithCursor && d >= p.CursorFollowOuterRadius) {
        SafeArea = false;
        replan = true;
    }
    if (replan) {
        // Leaving the moving states here also prevents another request on the next call while this
        // search is running.
        boidState = BoidState::Seeking;
        targetSearchState = BoidState::MovingToCursor;
        RequestPath(cursorPosition);
    }
}

void Boid::Update() {
    switch (boidState) {
    case BoidState::MovingToCursor:
        UpdateForces(BoidState::MovingWithCursor);
        break;
    case BoidState::MovingWithCursor:
        UpdateFollowMovement();
        break;
    case BoidState::MovingToCustom:
        UpdateForces(BoidState::MovingWithCustom);
        break;
    // `Seeking` and `MovingWithCustom` compute nothing, and `LateUpdate` skips them too, so a boid
    // that reached a custom target stands still.
    default:
        break;
    }
}

void Boid::AddFlockTerms() {
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    FlockSteering::AddFlockTerms(NextVelocity, GetTransform().Position(), OtherCollisionRisks,
                                 lastAvgPosition, p);
}

void Boid::Steer(const glm::vec3& waypoint) {
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    // `Seek` overwrites `NextVelocity` and the flock terms are added to it, so this order must
    // stay.
    NextVelocity = FlockSteering::Seek(waypoint, GetTransform().Position(), p);
    AddFlockTerms();
}

void Boid::Arrive(BoidState finalState) {
    Velocity = glm::vec3(0.0f);
    // `LateUpdate` still runs after arrival in `MovingWithCursor`; without this zero it would
    // carry the boid on with the old velocity.
    NextVelocity = glm::vec3(0.0f);
    NextPosition = GetTransform().Position();
    boidState = finalState;
    isMoving = false;
    OnMoveStop.Invoke();
}

void Boid::UpdateForces(BoidState finalState) {
    // A path without waypoints has nowhere to go: the boid is already at its end.
    if (currentPath.vectorPath.empty()) {
        Arrive(finalState);
        return;
    }
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    const std::vector<glm::vec3>& waypoints = currentPath.vectorPath;
    const auto count = static_cast<std::int32_t>(waypoints.size());
    // An index outside the path falls back to the last waypoint, which keeps the access below in
    // range.
    if (currentWaypoint < 0 || currentWaypoint >= count) {
        currentWaypoint = count - 1;
    }
    glm::vec3 w = waypoints[static_cast<std::size_t>(currentWaypoint)];
    // Measured on the ground plane: the boid keeps to the ground while the mesh's waypoints sit up to a
    // voxel above or below it, and steering is flat, so a height gap alone would never close.
    if (glm::length(VectorMath::Flat(w - GetTransform().Position())) < p.PathFindingStopDistance) {
        // Reaching a waypoint steers for the next one in the same frame. With three waypoints,
        // indices 0 and 1 advance, and index 2 ends the path.
        if (currentWaypoint + 1 < count) {
            ++currentWaypoint;
            w = waypoints[static_cast<std::size_t>(currentWaypoint)];
            SafeArea = false;
            Steer(w);
        } else {
            SafeArea = true;
            Arrive(finalState);
        }
        return;
    }
    if (SafeArea) {
        Arrive(finalState);
    } else {
        Steer(w);
    }
}

void Boid::UpdateFollowMovement() {
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    NextVelocity = cursor != nullptr && cursorComponent ? cursor->GetVelocity() : glm::vec3(0.0f);
    // Tests `Velocity`, the one applied by the last `LateUpdate`, not the cursor velocity just
    // read. When blocked, the boid stops and asks for a path to the cursor itself.
    if (BothObstacleSpheresBlocked(Velocity, engine::Time::DeltaTime())) {
        StopAndSearch(glm::vec3(0.0f));
        return;
    }
    AddFlockTerms();
    const glm::vec3 position = GetTransform().Position();
    const float h = glm::length(VectorMath::Flat(position - lastCursorPosition));
    const bool farEnough = h >= p.CursorFollowInnerRadius;
    // Set only outside the inner radius with no neighbour listed as a collision risk.
    SafeArea = farEnough && OtherCollisionRisks.empty();
    if (farEnough) {
        // The events fire only when `isMoving` changes, so listeners hear one start and one stop
        // rather than one per frame.
        if (glm::length(NextVelocity) > p.MinVelocity) {
            if (!isMoving) {
                isMoving = true;
                OnMoveStart.Invoke();
            }
        } else if (isMoving) {
            NextVelocity = glm::vec3(0.0f);
            isMoving = false;
            OnMoveStop.Invoke();
        }
        return;
    }
    const float x = RandomUtils::Range(p.CursorFollowInnerRadius, p.CursorFollowOuterRadius);
    const float z = RandomUtils::Range(p.CursorFollowInnerRadius, p.CursorFollowOuterRadius);
    StopAndSearch(glm::vec3(x, lastCursorPosition.y, z));
}

void Boid::StopAndSearch(const glm::vec3& offset) {
    isMoving = false;
    Velocity = glm::vec3(0.0f);
    NextVelocity = glm::vec3(0.0f);
    OnMoveStop.Invoke();
    // Set before the request, so that a search finishing within the call is not overwritten by
    // `Seeking`.
    boidState = BoidState::Seeking;
    RequestPath(lastCursorPosition + offset);
}

void Boid::LateUpdate() {
    if (boidState != BoidState::MovingToCursor && boidState != BoidState::MovingWithCursor &&
        boidState != BoidState::MovingToCustom) {
        return;
    }
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    // Only the applied step is limited; `NextVelocity` keeps its full length for the turn below.
    // At a velocity of (3, 0, 4) and a frame of 0.02 s, the boid moves by (0.06, 0, 0.08).
    Velocity = VectorMath::ClampMagnitude(NextVelocity, p.MaxVelocity);
    NextPosition = position + Velocity * engine::Time::DeltaTime();
    RotateTowardsImmediately(position + NextVelocity);
    transform.SetPosition(NextPosition);
}

std::pair<bool, glm::vec3> Boid::CheckOtherCollision() const {
    return FlockSteering::OtherCollision(OtherCollisionRisks, GetTransform().Position());
}

glm::vec3 Boid::GetAveragePosition(const std::vector<glm::vec3>& list) {
    return VectorMath::Average(list);
}

std::pair<bool, bool> Boid::CheckObstacles(const glm::vec3& velocity, float deltaTime) const {
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    // An empty layer mask means there are no obstacles to test, so the physics queries are
    // skipped.
    if (p.ObstacleLayers == 0) {
        return {false, false};
    }
    const glm::vec3 centre =
        FlockSteering::BodyCentre(GetTransform(), GetComponent<engine::SphereCollider>());
    return FlockSteering::ObstacleSpheres(centre, velocity, deltaTime, p);
}

bool Boid::BothObstacleSpheresBlocked(const glm::vec3& velocity, float deltaTime) const {
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    if (p.ObstacleLayers == 0) {
        return false;
    }
    // The two spheres share their centre, so both are blocked exactly when the smaller one is: one
    // query instead of two.
    const glm::vec3 centre =
        FlockSteering::BodyCentre(GetTransform(), GetComponent<engine::SphereCollider>());
    // The radius grows with the distance covered in the frame: speed 4 over 0.02 s gives 0.08, and
    // with factors 2 and 5 the smaller sphere has radius 0.16.
    const float reach = glm::length(velocity) * deltaTime;
    return engine::Physics::CheckSphere(centre, reach * std::min(p.FWRCollisionNear, p.FWRCollisionFar),
                                        p.ObstacleLayers);
}

std::pair<bool, bool> Boid::CheckGroundColliders() const {
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    if (p.GroundLayers == 0) {
        return {false, false};
    }
    const engine::Transform& transform = GetTransform();
    const auto* body = GetComponent<engine::SphereCollider>();
    const float radius = body ? body->Radius() : 0.0f;
    // Only the x scale counts, so the radius fits a uniformly scaled boid. Without a collider the
    // radius is 0.
    const float r = (transform.LossyScale() * radius).x;
    const glm::vec3 c = FlockSteering::BodyCentre(transform, body);
    const bool inside = engine::Physics::CheckSphere(c, r, p.GroundLayers);
    // The same sphere lowered by the step offset tells a boid standing just above the ground from
    // one in the air.
    const bool below =
        engine::Physics::CheckSphere(c - glm::vec3(0.0f, p.SlopeStepOffset, 0.0f), r, p.GroundLayers);
    return {inside, below};
}

void Boid::StickToGround() {
    const AIProperties& p = currAIProperties ? *currAIProperties : DefaultProperties;
    if (p.GroundLayers == 0) {
        return; // no ground to stick to
    }
    const auto [inside, below] = CheckGroundColliders();
    engine::Transform& transform = GetTransform();
    if (inside) {
        // Rises by half a step per call, so a deep overlap is resolved over several calls: with an
        // offset of 0.2, each one lifts the boid by 0.1.
        MovePositionY(transform.Position().y + p.SlopeStepOffset * 0.5f);
        return;
    }
    // Ground within one step is close enough; leaving the height alone avoids a needless ray and
    // jitter.
    if (below) {
        return;
    }
    engine::RaycastHit hit;
    // Cast along the boid's own down axis, though only the hit's height is used. When nothing is
    // hit, the boid keeps its height.
    if (engine::Physics::Raycast(transform.Position(), -transform.Up(), hit,
                                 std::numeric_limits<float>::infinity(), p.GroundLayers)) {
        MovePositionY(hit.point.y);
    }
}

void Boid::MovePositionY(float y) {
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    position.y = y;
    transform.SetPosition(position);
}

// `direction` is a world point to look at, not a direction vector; `LateUpdate` passes the
// position plus `NextVelocity`. A point that coincides with the part gives no heading, so the
// rotation stays.
void Boid::RotateTowardsImmediately(const glm::vec3& direction) {
    engine::Transform* part = _RotTransform.Get();
    if (part == nullptr || glm::length(direction - part->Position()) < 1e-6f) {
        return;
    }
    part->LookAt(direction, part->Up());
    glm::quat q = part->Rotation();
    // Dropping x and z leaves only the turn about the vertical axis, so the part never tilts. All
    // four components at 0.5 become w = y = 0.5, normalised to about 0.707 each: a quarter turn.
    q.x = 0.0f;
    q.z = 0.0f;
    // With w and y both near zero nothing is left to normalise, and dividing by that length would
    // give invalid values.
    if (q.w * q.w + q.y * q.y > 1e-12f) {
        part->SetRotation(glm::normalize(q));
    }
}

} // namespace game
