#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class CapsuleCollider;
class Collider;
class Rigidbody;
class Transform;

/// Moves a capsule body every physics step without the physics engine's own dynamics: at its speed in
/// the direction `GetMovementDirection` gives, with a gravity of its own, capsule probes for obstacles,
/// sliding along them, and a push-out after being stuck for `_MaxCollisionFrame` steps. It turns the body
/// towards its velocity and reports when movement starts and stops and when the ground's layer changes.
/// It needs a `CapsuleCollider` on its object; without one it probes with a point.
class CharacterController : public Component {
public:
    /// What the controller moves.
    enum class ControlType : std::int32_t {
        /// `_PlayerBody`: velocity and rotation are handed to the rigid body.
        Rigidbody = 0,
        /// `_PosTransform` moves and `_RotTransform` turns (each the own transform when empty).
        Transform = 1,
    };

    /// How a stuck body is freed.
    enum class CollisionResolver : std::int32_t {
        Static = 0,
        HorizontalAvailable = 1,
        HeightAvailable = 2,
        BestAvailable = 3,
    };

    /// What one probe direction found.
    struct BlockingDetectionResult {
        /// The probe's angle offset about the vertical, in degrees.
        float AngleOffset = 0.0f;
        /// Moving in this direction is not possible.
        bool IsBlocked = false;
        /// Sliding along the surface the probe hit is not possible either.
        bool IsNormalBlocked = false;
        /// The probe's capsule-cast hit; its collider is empty when it hit nothing.
        RaycastHit HitInfo;
        /// The probe's offset vector.
        glm::vec3 AngleDirection{0.0f};
    };

    /// Ground test results.
    struct GroundState {
        bool inGround = false;
        bool onGround = false;
        bool deepInGround = false;
    };

    /// Straight obstacle test results; the per-direction records go to an array beside them.
    struct ObstacleState {
        bool nearBlocked = false;
        bool farBlocked = false;
        bool allBlocked = false;
    };

    ControlType _ControlType = ControlType::Rigidbody;
    CollisionResolver _CollisionResolver = CollisionResolver::HorizontalAvailable;
    Ref<Rigidbody> _PlayerBody;
    Ref<Transform> _RotTransform;
    Ref<Transform> _PosTransform;
    LayerMask _ObstacleLayers = 0;
    LayerMask _GroundLayers = 0;
    /// Also counts a next position without ground under it as blocked.
    bool _WalkOnGround = false;
    /// Disables the body's own capsule at creation; the controller still probes with it.
    bool _NoCollider = false;
    bool _RotateTowardsVelocity = true;
    /// Units per second at full input.
    float _MoveSpeed = 5.0f;
    /// Degrees per second.
    float _RotationSpeed = 360.0f;
    /// How far the ground tests look below and above the capsule.
    float _SlopeStepOffset = 0.0001f;
    /// How far below a next position ground must be with `_WalkOnGround`.
    float _MaxGroundOffset = 0.5f;
    /// Acceleration along the up vector while falling; a falling body needs a negative value.
    float _Gravity = 0.0f;
    /// Upward acceleration while the capsule is sunk into the ground.
    float _Resistence = 1.0f;
    /// Probe lengths, in steps of travel: far and near straight ahead, and the directional probes.
    float _CollisionCheckRangeFar = 2.0f;
    float _CollisionCheckRangeNear = 0.05f;
    float _CollisionCheckRangeRot = 0.5f;
    /// Total angle, in degrees, the directional probes cover in `_RotationalCollisionNum` intervals.
    float _RotationalCollisionAngle = 360.0f;
    std::int32_t _RotationalCollisionNum = 6;
    /// Consecutive fully blocked steps before the body is pushed out.
    std::int32_t _MaxCollisionFrame = 30;

    /// Horizontal velocity went from zero to non-zero.
    Event<> OnMoveStart;
    /// Horizontal velocity went from non-zero to zero.
    Event<> OnMoveStop;
    /// The ground under the body is on another layer (previous, current).
    Event<int, int> OnGroundLayerChange;

    auto Refs() { return std::tie(_PlayerBody, _RotTransform, _PosTransform, collider); }

    /// Layer of the ground last found under the body.
    int AnchoredLayer() const { return anchoredLayer; }
    void SetAnchoredLayer(int value) { anchoredLayer = value; }
    /// The velocity of the last step.
    const glm::vec3& Velocity() const { return velocity; }
    float MoveSpeed() const { return _MoveSpeed; }
    void SetMoveSpeed(float value) { _MoveSpeed = value; }
    CollisionResolver Resolver() const { return _CollisionResolver; }
    void SetResolver(CollisionResolver value) { _CollisionResolver = value; }
    bool RotateTowardsVelocity() const { return _RotateTowardsVelocity; }
    void SetRotateTowardsVelocity(bool value) { _RotateTowardsVelocity = value; }
    Transform& RotTransform() const { return GetRotTransform(); }
    /// Consecutive steps the body has been blocked.
    int CollisionFrame() const { return collisionFrame; }

    /// The moving transform: `_PosTransform` (or the own one) in `Transform` mode, the body's otherwise.
    Transform& GetTransform() const;
    /// The turning transform: `_RotTransform` (or the own one) in `Transform` mode, the body's otherwise.
    Transform& GetRotTransform() const;

    /// Where to go this step at full speed; shorter for less (no normalisation).
    virtual glm::vec3 GetMovementDirection() = 0;
    /// One movement step.
    virtual void UpdateMovement(const glm::vec3& moveDirection, float deltaTime);
    /// Ground and gravity step; `moveDirection` is not used.
    void StickToGround(const glm::vec3& moveDirection, float deltaTime);
    /// Whether the capsule is in, on, or deep in the ground; updates `AnchoredLayer`.
    GroundState CheckGroundColliders();
    /// Probes straight ahead and in `_RotationalCollisionNum` + 1 directions; fills `outResults`.
    ObstacleState CheckObstacles(const glm::vec3& velocity, float deltaTime,
                                 std::vector<BlockingDetectionResult>& outResults);
    /// Whether the capsule moved by vel x deltaTime x `_CollisionCheckRangeNear` overlaps an obstacle.
    bool CheckNearObstacles(const glm::vec3& vel, float deltaTime);
    /// Obstacle colliders overlapping the capsule now, in instance id order.
    const std::vector<Collider*>& FindColliders();
    /// Turns towards the flattened `direction` by at most `_RotationSpeed` x deltaTime degrees.
    void RotateTowards(const glm::vec3& direction, float deltaTime);
    /// Moves by `appliedVelocity` (world axes) for one step, or hands it to the rigid body.
    void ApplyVelocity(const glm::vec3& appliedVelocity, float deltaTime);
    /// Moves by the controller's own gravity velocity for one step.
    void ApplyGravity(float deltaTime);
    /// Pushes a stuck body out beside or on top of the first obstacle it overlaps.
    void ResolveCollision();
    /// The nearest of the four positions beside the obstacle.
    glm::vec3 ResolveHorizontal(const Bounds& bounds, const Transform& selfTrans, const glm::vec3& extents,
                                const glm::vec3& selfSize) const;
    /// The position on top of the obstacle.
    glm::vec3 ResolveHeight(const Bounds& bounds, const Transform& selfTrans, const glm::vec3& extents,
                            const glm::vec3& selfSize) const;
    /// Sets the body's height.
    void MoveToPosY(float y);

    /// Takes the capsule of its own object and enables it unless `_NoCollider` is set.
    void Awake() override;
    /// One movement step towards `GetMovementDirection()` over the physics step.
    void FixedUpdate() override;

protected:
    /// `vector` without its part along `normal`; unchanged for a zero normal.
    static glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& normal);
    Transform& OwnTransform() const { return Component::GetTransform(); }

    glm::vec3 velocity{0.0f};
    glm::vec3 gravityVelocity{0.0f};
    std::int32_t collisionFrame = 0;
    Ref<CapsuleCollider> collider;
    int anchoredLayer = 0;

private:
    struct WorldCapsule {
        glm::vec3 point1{0.0f};
        glm::vec3 point2{0.0f};
        float radius = 0.0f;
    };

    WorldCapsule GetWorldCapsule() const;
    bool UsesBody() const;
    bool OverlapsObstacle(const WorldCapsule& capsule, const glm::vec3& offset) const;
    bool HasGroundBelow(const WorldCapsule& capsule, const glm::vec3& offset) const;
    // The extra velocity that ends a step's `move` at the contact offset from every obstacle it nears.
    glm::vec3 KeepClear(const glm::vec3& move, float deltaTime);

    std::vector<BlockingDetectionResult> results;
    std::vector<Collider*> found;
    std::vector<Collider*> nearby;
};

} // namespace engine
