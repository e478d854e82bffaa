/*
 * Moves a capsule by probing the physics world ahead of it. A fixed step turns the wanted
 * direction into a velocity, settles the height against the ground, then tests the way ahead with
 * two straight probes and a fan of casts. The outcome is a plain move, a way around the obstacle,
 * or a standstill that, after enough blocked steps, goes to a resolver which relocates the object.
 * Moves and turns reach either a rigidbody or a transform, depending on the control type. Both
 * velocities, the ground layer and the count of blocked steps carry over from one step to the
 * next.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// A moving body ends each step at least this far off the obstacles it comes near. Sliding along a
// wall, the rounding of each step's move would otherwise add up until the body counts as inside the
// wall, and a body inside stops.
constexpr float kContactOffset = 1e-4f;

} // namespace

// Dividing by the squared length lets the normal have any length: (3, -2, 0) against (0, 2, 0)
// gives -4 / 4 = -1, so the result is (3, 0, 0). A normal of almost no length returns the vector
// unchanged instead of dividing by nearly zero.
glm::vec3 CharacterController::ProjectOnPlane(const glm::vec3& vector, const glm::vec3& normal) {
    const float lengthSquared = glm::dot(normal, normal);
    if (lengthSquared < 1e-12f) {
        return vector;
    }
    return vector - normal * (glm::dot(vector, normal) / lengthSquared);
}

// In Rigidbody mode without a body this is false, so moves and turns are written to the object's
// own transform instead.
bool CharacterController::UsesBody() const {
    return _ControlType == ControlType::Rigidbody && _PlayerBody;
}

Transform& CharacterController::GetTransform() const {
    if (_ControlType == ControlType::Transform) {
        return _PosTransform ? *_PosTransform : OwnTransform();
    }
    return _PlayerBody ? _PlayerBody->GetTransform() : OwnTransform();
}

// Differs from GetTransform only in Transform mode, where one transform can travel while another
// turns.
Transform& CharacterController::GetRotTransform() const {
    if (_ControlType == ControlType::Transform) {
        return _RotTransform ? *_RotTransform : OwnTransform();
    }
    return _PlayerBody ? _PlayerBody->GetTransform() : OwnTransform();
}

void CharacterController::Awake() {
    collider = GetComponent<CapsuleCollider>();
    if (!collider) {
        Log::Warning(ShortTypeName(typeid(*this)) + " on " + GetSceneObject().Name() +
                     " has no CapsuleCollider: it probes with a point");
        return;
    }
    // The collider's size and centre are still read by GetWorldCapsule when it is disabled, so the
    // probes keep their full shape.
    collider->SetEnabled(!_NoCollider);
}

void CharacterController::FixedUpdate() {
    UpdateMovement(GetMovementDirection(), Time::FixedDeltaTime());
}

void CharacterController::UpdateMovement(const glm::vec3& moveDirection, float deltaTime) {
    // Height is left out of both vectors, so purely vertical motion neither starts nor stops a
    // move.
    const glm::vec3 oldHorizontal(velocity.x, 0.0f, velocity.z);
    velocity = moveDirection * _MoveSpeed;
    const glm::vec3 newHorizontal(velocity.x, 0.0f, velocity.z);
    const bool wasMoving = glm::length(oldHorizontal) > 0.0f;
    const bool isMoving = glm::length(newHorizontal) > 0.0f;
    // Compares the wanted velocity with what the last step left in the field, before any obstacle
    // is looked at. Only a change between zero and non-zero fires an event.
    if (wasMoving && !isMoving) {
        OnMoveStop.Invoke();
    } else if (!wasMoving && isMoving) {
        OnMoveStart.Invoke();
    }

    StickToGround(moveDirection, deltaTime);

    const ObstacleState obstacles = CheckObstacles(velocity, deltaTime, results);
    // With both straight probes clear the fan is ignored, so a wall beside the path does not slow
    // the move.
    if (!obstacles.nearBlocked && !obstacles.farBlocked) {
        if (_RotateTowardsVelocity) {
            RotateTowards(velocity, deltaTime);
        }
        collisionFrame = 0;
        // The straight probes look a twentieth and two steps ahead: passing a corner, the step in
        // between can still clip it.
        ApplyVelocity(velocity + KeepClear(velocity, deltaTime), deltaTime);
        return;
    }
    if (obstacles.allBlocked) {
        ++collisionFrame;
        // Counts blocked steps since the last clear one: with a maximum of 3, the third calls the
        // resolver, which sets the count back to 0.
        if (collisionFrame >= _MaxCollisionFrame) {
            ResolveCollision();
        }
        return;
    }

    // A way past the obstacle: the free direction, or the slide along a hit surface, nearest ahead.
    float best = _RotationalCollisionAngle;
    // Points into the results vector, so that must not be resized until the choice has been used.
    const BlockingDetectionResult* chosen = nullptr;
    bool slide = false;
    for (const BlockingDetectionResult& result : results) {
        if (std::abs(result.AngleOffset) > best) {
            continue;
        }
        if (!result.IsBlocked) {
            chosen = &result;
            slide = false;
        } else if (!result.IsNormalBlocked) {
            chosen = &result;
            slide = true;
            best = std::abs(result.AngleOffset);
        }
    }
    if (chosen == nullptr) {
        ++collisionFrame;
        return;
    }
    if (slide) {
        // Removes the part of the velocity that runs into the surface. The slid velocity is
        // stored, so the turn below follows it and the next step compares against it.
        velocity = ProjectOnPlane(velocity, chosen->HitInfo.normal);
        // The clearance correction goes only into the applied velocity; storing it too would let
        // it affect the facing and the start and stop events.
        ApplyVelocity(velocity + KeepClear(velocity, deltaTime), deltaTime);
    }
    if (_RotateTowardsVelocity) {
        RotateTowards(velocity, deltaTime);
    }
}

// Balances the height in three cases: lift while overlapping the ground, rest while only just
// above it, fall otherwise. A body with its own gravity is left to the physics engine.
void CharacterController::StickToGround(const glm::vec3& /*moveDirection*/, float deltaTime) {
    if (UsesBody() && _PlayerBody->UseGravity()) {
        return;
    }
    const GroundState ground = CheckGroundColliders();
    if (ground.inGround || ground.deepInGround) {
        // A body that sinks in stops sinking; the resistance then lifts it out.
        if (gravityVelocity.y < 0.0f) {
            gravityVelocity = glm::vec3(0.0f);
        }
        gravityVelocity += kUp * _Resistence * deltaTime;
        ApplyGravity(deltaTime);
        return;
    }
    // Only the capsule lowered by the slope step touches here, so the gap is within that step and
    // the fall ends without closing it.
    if (ground.onGround) {
        gravityVelocity = glm::vec3(0.0f);
        return;
    }
    // Upward speed left over from being lifted out is dropped, so the fall starts from rest
    // instead of with a hop.
    if (gravityVelocity.y > 0.0f) {
        gravityVelocity = glm::vec3(0.0f);
    }
    RaycastHit hit;
    if (!Physics::Raycast(GetTransform().Position(), -kUp, hit, std::numeric_limits<float>::infinity(),
                          _GroundLayers, TriggerQuery::Exclude)) {
        return; // no ground anywhere below: stay at this height
    }
    // Gravity is added along the up axis, so it takes a negative value to fall: with -10 and a
    // step of 0.02 the speed becomes -0.2 and the first move is 0.004 down.
    gravityVelocity += kUp * _Gravity * deltaTime;
    ApplyGravity(deltaTime);
}

CharacterController::WorldCapsule CharacterController::GetWorldCapsule() const {
    const Transform& own = OwnTransform();
    if (!collider) {
        const glm::vec3 position = own.Position();
        // A capsule of zero length and radius, which makes the later queries point tests.
        return {position, position, 0.0f};
    }
    const int axis = collider->Direction();
    glm::vec3 unit(0.0f);
    unit[axis] = 1.0f;
    // Distance from the centre to each cap's centre: height 2 and radius 0.5 give 0.5.
    const float half = collider->Height() * 0.5f - collider->Radius();
    WorldCapsule capsule;
    capsule.point1 = own.TransformPoint(collider->Center() - unit * half);
    capsule.point2 = own.TransformPoint(collider->Center() + unit * half);
    // Scaled by the world scale alone: a turned body keeps its girth.
    const glm::vec3 scaled = glm::abs(own.LossyScale() * collider->Radius());
    // Takes the larger of the two axes across the capsule. For axis 1, radius 0.5 and scale (1, 3,
    // 2), those are z with 1.0 and x with 0.5, so the radius is 1.0.
    capsule.radius = std::max(scaled[(axis + 1) % 3], scaled[(axis + 2) % 3]);
    return capsule;
}

// Tests the capsule one slope step lower, in place and one step higher, which tells resting,
// touching and deeply sunk apart.
CharacterController::GroundState CharacterController::CheckGroundColliders() {
    const WorldCapsule capsule = GetWorldCapsule();
    const glm::vec3 step = kUp * _SlopeStepOffset;
    GroundState ground;
    // Collects the colliders instead of just checking for them, because the layer of the first one
    // is needed.
    const int below = Physics::OverlapCapsule(capsule.point1 - step, capsule.point2 - step, capsule.radius,
                                              found, _GroundLayers, TriggerQuery::Exclude);
    if (below > 0) {
        const int layer = found.front()->GetSceneObject().Layer();
        // The layer is kept while airborne, so landing on the same layer again fires nothing. It
        // is stored before the event runs, so a listener already finds the new value.
        if (layer != anchoredLayer) {
            const int previous = anchoredLayer;
            anchoredLayer = layer;
            OnGroundLayerChange.Invoke(previous, layer);
        }
    }
    ground.onGround = below > 0;
    ground.inGround = Physics::CheckCapsule(capsule.point1, capsule.point2, capsule.radius, _GroundLayers,
                                            TriggerQuery::Exclude);
    ground.deepInGround = Physics::CheckCapsule(capsule.point1 + step, capsule.point2 + step, capsule.radius,
                                                _GroundLayers, TriggerQuery::Exclude);
    return ground;
}

bool CharacterController::OverlapsObstacle(const WorldCapsule& capsule, const glm::vec3& offset) const {
    return Physics::CheckCapsule(capsule.point1 + offset, capsule.point2 + offset, capsule.radius,
                                 _ObstacleLayers, TriggerQuery::Exclude);
}

// Lowers only the first end, so an upright capsule is stretched downwards. Ground further below
// than that reach counts as missing, which is how ledges block a walker.
bool CharacterController::HasGroundBelow(const WorldCapsule& capsule, const glm::vec3& offset) const {
    return Physics::CheckCapsule(capsule.point1 + offset - kUp * _MaxGroundOffset, capsule.point2 + offset,
                                 capsule.radius, _GroundLayers, TriggerQuery::Exclude);
}

CharacterController::ObstacleState
CharacterController::CheckObstacles(const glm::vec3& velocity, float deltaTime,
                                    std::vector<BlockingDetectionResult>& outResults) {
    const WorldCapsule capsule = GetWorldCapsule();
    const glm::vec3 step = velocity * deltaTime;
    const glm::vec3 nearOffset = step * _CollisionCheckRangeNear;
    const glm::vec3 farOffset = step * _CollisionCheckRangeFar;
    const glm::vec3 probe = step * _CollisionCheckRangeRot;
    // One more probe than the setting, because the fan includes both edges: 4 over 90 degrees
    // gives steps of 22.5 and angles -45, -22.5, 0, 22.5 and 45. A negative setting cannot produce
    // a negative size.
    const int count = std::max(0, _RotationalCollisionNum + 1);
    outResults.resize(static_cast<std::size_t>(count));

    ObstacleState state;
    state.nearBlocked = OverlapsObstacle(capsule, nearOffset);
    state.farBlocked = OverlapsObstacle(capsule, farOffset);
    if (_WalkOnGround) {
        if (!state.nearBlocked) {
            state.nearBlocked = !HasGroundBelow(capsule, nearOffset);
        }
        if (!state.farBlocked) {
            state.farBlocked = !HasGroundBelow(capsule, farOffset);
        }
    }

    const float probeLength = glm::length(probe);
    const float interval = _RotationalCollisionNum != 0
                               ? _RotationalCollisionAngle / static_cast<float>(_RotationalCollisionNum)
                               : 0.0f;
    // Starts true and is cleared by the first free probe, so with no probes at all it stays true.
    state.allBlocked = true;
    for (int i = 0; i < count; ++i) {
        BlockingDetectionResult& result = outResults[static_cast<std::size_t>(i)];
        const float angle = interval * static_cast<float>(i) - _RotationalCollisionAngle / 2.0f;
        // The fan spreads about the world-space step itself: turning it by the body's heading as well
        // would aim the middle probe at twice the heading once the body faces where it goes.
        const glm::vec3 direction = portable::AngleAxis(glm::radians(angle), kUp) * probe;
        RaycastHit hit;
        bool blocked = Physics::CapsuleCast(capsule.point1, capsule.point2, capsule.radius, direction, hit,
                                            probeLength, _ObstacleLayers, TriggerQuery::Exclude);
        // A clear cast is not enough: the capsule must also fit at the end of the probe and, when
        // walking on ground, have some beneath it.
        if (!blocked) {
            blocked = OverlapsObstacle(capsule, direction);
            if (!blocked && _WalkOnGround) {
                blocked = !HasGroundBelow(capsule, direction);
            }
        }
        // Tests whether sliding along the hit surface is possible at the near range; in a corner
        // the second wall makes this true.
        const bool normalBlocked = CheckNearObstacles(ProjectOnPlane(velocity, hit.normal), deltaTime);
        result.AngleOffset = angle;
        result.IsBlocked = blocked;
        result.IsNormalBlocked = normalBlocked;
        result.HitInfo = hit;
        result.AngleDirection = direction;
        state.allBlocked = state.allBlocked && blocked;
    }
    return state;
}

glm::vec3 CharacterController::KeepClear(const glm::vec3& move, float deltaTime) {
    if (deltaTime <= 0.0f) {
        return glm::vec3(0.0f);
    }
    WorldCapsule capsule = GetWorldCapsule();
    capsule.point1 += move * deltaTime;
    capsule.point2 += move * deltaTime;
    // The search is widened by the offset to find obstacles that are near but not touching; the
    // separation below is measured with the true radius.
    Physics::OverlapCapsule(capsule.point1, capsule.point2, capsule.radius + kContactOffset, nearby,
                            _ObstacleLayers, TriggerQuery::Exclude);
    glm::vec3 shift(0.0f);
    for (const Collider* obstacle : nearby) {
        Separation separation;
        // Each obstacle is measured from the position already shifted by the earlier ones, so the
        // same gap is not corrected twice.
        if (Physics::CapsuleSeparation(capsule.point1 + shift, capsule.point2 + shift, capsule.radius,
                                       *obstacle, separation) &&
            separation.distance < kContactOffset) {
            shift += separation.normal * (kContactOffset - separation.distance);
        }
    }
    return shift / deltaTime;
}

bool CharacterController::CheckNearObstacles(const glm::vec3& vel, float deltaTime) {
    return OverlapsObstacle(GetWorldCapsule(), vel * deltaTime * _CollisionCheckRangeNear);
}

// Returns a buffer shared with the ground check, so the contents last only until either of them
// runs again.
const std::vector<Collider*>& CharacterController::FindColliders() {
    const WorldCapsule capsule = GetWorldCapsule();
    Physics::OverlapCapsule(capsule.point1, capsule.point2, capsule.radius, found, _ObstacleLayers,
                            TriggerQuery::Exclude);
    return found;
}

void CharacterController::RotateTowards(const glm::vec3& direction, float deltaTime) {
    const glm::vec3 flat = ProjectOnPlane(direction, OwnTransform().Up());
    // A direction with almost nothing left in the plane has no heading to turn to, so the facing
    // stays.
    if (glm::dot(flat, flat) < 0.000001f) {
        return;
    }
    Transform& turning = GetRotTransform();
    const glm::quat target = LookRotation(flat, turning.Up());
    if (UsesBody()) {
        // The qualifier is needed because this member hides the free function of the same name.
        // Speed times step limits the turn made in one call.
        _PlayerBody->MoveRotation(
            engine::RotateTowards(_PlayerBody->Rotation(), target, _RotationSpeed * deltaTime));
    } else {
        turning.SetRotation(engine::RotateTowards(turning.Rotation(), target, _RotationSpeed * deltaTime));
    }
}

// A body receives the velocity and is carried by the physics step; a transform is moved at once,
// which is the only case that uses the time step.
void CharacterController::ApplyVelocity(const glm::vec3& appliedVelocity, float deltaTime) {
    if (UsesBody()) {
        _PlayerBody->SetVelocity(appliedVelocity);
        return;
    }
    // World axes, as the probes look: a turned moving transform must not walk where nothing was checked.
    Transform& moving = GetTransform();
    moving.SetPosition(moving.Position() + appliedVelocity * deltaTime);
}

void CharacterController::ApplyGravity(float deltaTime) {
    if (UsesBody()) {
        // Moves the position instead of setting a velocity, since ApplyVelocity replaces the
        // body's whole velocity.
        _PlayerBody->MovePosition(_PlayerBody->Position() + gravityVelocity * deltaTime);
        return;
    }
    Transform& moving = GetTransform();
    moving.SetPosition(moving.Position() + gravityVelocity * deltaTime);
}

void CharacterController::ResolveCollision() {
    // Reset even when the resolver is Static, so another full run of blocked steps passes before
    // the next attempt.
    collisionFrame = 0;
    if (_CollisionResolver == CollisionResolver::Static) {
        return;
    }
    const std::vector<Collider*>& colliders = FindColliders();
    if (colliders.empty()) {
        return;
    }
    const Collider& obstacle = *colliders.front();
    Transform& own = OwnTransform();
    Transform& moving = GetTransform();
    const float radius = collider ? collider->Radius() : 0.0f;
    const glm::vec3 across = glm::abs(own.LossyScale() * glm::vec3(radius, 0.0f, radius));
    const glm::vec3 selfSize(across.x, moving.Position().y, across.z);
    const Bounds bounds = obstacle.WorldBounds();
    const glm::vec3 extents = bounds.extents * own.LossyScale();

    glm::vec3 target = moving.Position();
    switch (_CollisionResolver) {
    case CollisionResolver::HorizontalAvailable:
        target = ResolveHorizontal(bounds, own, extents, selfSize);
        break;
    case CollisionResolver::HeightAvailable:
        target = ResolveHeight(bounds, own, extents, selfSize);
        break;
    case CollisionResolver::BestAvailable: {
        const glm::vec3 sideways = ResolveHorizontal(bounds, own, extents, selfSize);
        const glm::vec3 onTop = ResolveHeight(bounds, own, extents, selfSize);
        const glm::vec3 current = moving.Position();
        // Picks the shorter relocation; a tie goes to the sideways one.
        target = glm::distance(sideways, current) <= glm::distance(onTop, current) ? sideways : onTop;
        break;
    }
    case CollisionResolver::Static:
        break;
    }
    moving.SetPosition(target);
}

glm::vec3 CharacterController::ResolveHorizontal(const Bounds& bounds, const Transform& /*selfTrans*/,
                                                 const glm::vec3& extents, const glm::vec3& selfSize) const {
    const glm::vec3 c = bounds.center;
    const glm::vec3 current = GetTransform().Position();
    const float y = current.y;
    // One spot beyond each side of the box, at the current height and in line with its centre.
    // With the centre at x 0, extent 1 and own radius 0.5, the spots along x are 1.5 and -1.5.
    const glm::vec3 candidates[] = {
        {c.x, y, c.z + extents.z + selfSize.z},
        {c.x, y, c.z - extents.z - selfSize.z},
        {c.x + extents.x + selfSize.x, y, c.z},
        {c.x - extents.x - selfSize.x, y, c.z},
    };
    glm::vec3 nearest = candidates[0];
    float nearestDistance = glm::distance(nearest, current);
    for (const glm::vec3& candidate : candidates) {
        const float distance = glm::distance(candidate, current);
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

glm::vec3 CharacterController::ResolveHeight(const Bounds& bounds, const Transform& /*selfTrans*/,
                                             const glm::vec3& extents, const glm::vec3& selfSize) const {
    const glm::vec3 current = GetTransform().Position();
    return {current.x, bounds.center.y + extents.y + selfSize.y, current.z};
}

// Leaves the gravity velocity alone, so a fall under way keeps its speed from the new height until
// the next ground check changes it.
void CharacterController::MoveToPosY(float y) {
    if (UsesBody()) {
        const glm::vec3 position = _PlayerBody->Position();
        _PlayerBody->MovePosition(glm::vec3(position.x, y, position.z));
        return;
    }
    Transform& moving = GetTransform();
    const glm::vec3 position = moving.Position();
    moving.SetPosition(glm::vec3(position.x, y, position.z));
}

} // namespace engine
