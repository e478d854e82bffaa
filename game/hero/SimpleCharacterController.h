#pragma once

#include "actors/IVelocityObject.h"
#include "hero/BlockingDetectionResult.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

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

/// Moves a body over the arena every physics step without the physics engine's own dynamics: input
/// relative to the camera, its own gravity, capsule probes for obstacles, sliding along them, and a
/// push-out after being stuck for `_MaxCollisionFrame` steps. It needs a `CapsuleCollider` on its object.
class SimpleCharacterController : public engine::Cloneable<SimpleCharacterController>,
                                  public IVelocityObject {
public:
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
    engine::Ref<engine::Rigidbody> _PlayerBody;
    engine::Ref<engine::Transform> _RotTransform;
    engine::Ref<engine::Transform> _PosTransform;
    engine::LayerMask _ObstacleLayers = 0;
    engine::LayerMask _GroundLayers = 0;
    bool _WalkOnGround = false;
    bool _NoCollider = false;
    bool _HasJoyStick = false;
    bool _FreezeHorizontal = false;
    bool _RotateTowardsVelocity = true;
    engine::Ref<engine::Joystick> _JoyStick;
    bool _HasAnimator = false;
    engine::Ref<engine::Animator> _Animator;
    float _MoveSpeed = 5.0f;
    float _RotationSpeed = 360.0f;
    float _SlopeStepOffset = 0.0001f;
    float _MaxGroundOffset = 0.5f;
    float _MaxSlopeAngle = 50.0f;
    float _Gravity = 0.0f;
    float _Resistence = 1.0f;
    float _CollisionCheckRangeFar = 2.0f;
    float _CollisionCheckRangeNear = 0.05f;
    float _CollisionCheckRangeRot = 0.5f;
    float _RotationalCollisionAngle = 360.0f;
    std::int32_t _RotationalCollisionNum = 6;
    std::int32_t _MaxCollisionFrame = 30;

    /// Horizontal velocity went from zero to non-zero.
    engine::Event<> OnMoveStart;
    /// Horizontal velocity went from non-zero to zero.
    engine::Event<> OnMoveStop;
    /// The ground under the body is on another layer (previous, current).
    engine::Event<int, int> OnGroundLayerChange;

    auto Refs() {
        return std::tie(_PlayerBody, _RotTransform, _PosTransform, _JoyStick, _Animator, cameraTransform,
                        collider);
    }

    int AnchoredLayer() const { return anchoredLayer; }
    void SetAnchoredLayer(int value) { anchoredLayer = value; }
    const glm::vec3& Velocity() const { return velocity; }
    engine::Joystick* JoyStick() const { return _JoyStick.Get(); }
    void SetJoyStick(engine::Joystick* value);
    engine::Animator* Animator() const { return _Animator.Get(); }
    float MoveSpeed() const { return _MoveSpeed; }
    void SetMoveSpeed(float value) { _MoveSpeed = value; }
    CollisionResolver Resolver() const { return _CollisionResolver; }
    void SetResolver(CollisionResolver value) { _CollisionResolver = value; }
    bool RotateTowardsVelocity() const { return _RotateTowardsVelocity; }
    void SetRotateTowardsVelocity(bool value) { _RotateTowardsVelocity = value; }
    engine::Transform& RotTransform() const { return GetRotTransform(); }
    bool FreezeHorizontal() const { return _FreezeHorizontal; }
    void SetFreezeHorizontal(bool value) { _FreezeHorizontal = value; }
    /// Consecutive steps the body has been blocked.
    int CollisionFrame() const { return collisionFrame; }

    /// The moving transform: `_PosTransform` (or the own one) in `Transform` mode, the body's otherwise.
    engine::Transform& GetTransform() const;
    /// The turning transform: `_RotTransform` (or the own one) in `Transform` mode, the body's otherwise.
    engine::Transform& GetRotTransform() const;

    glm::vec3 GetVelocity() override { return velocity; }
    /// The input turned relative to the camera: vertical along its flattened forward, horizontal along
    /// its right; no dead zone and no normalisation.
    glm::vec3 GetMovementDirection() override;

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
    const std::vector<engine::Collider*>& FindColliders();
    /// Turns towards the flattened `direction` by at most `_RotationSpeed` x deltaTime degrees.
    void RotateTowards(const glm::vec3& direction, float deltaTime);
    /// Moves by `appliedVelocity` (world axes) for one step, or hands it to the rigid body.
    void ApplyVelocity(const glm::vec3& appliedVelocity, float deltaTime);
    /// Moves by the controller's own gravity velocity for one step.
    void ApplyGravity(float deltaTime);
    /// Pushes a stuck body out beside or on top of the first obstacle it overlaps.
    void ResolveCollision();
    /// The nearest of the four positions beside the obstacle.
    glm::vec3 ResolveHorizontal(const engine::Bounds& bounds, const engine::Transform& selfTrans,
                                const glm::vec3& extents, const glm::vec3& selfSize) const;
    /// The position on top of the obstacle.
    glm::vec3 ResolveHeight(const engine::Bounds& bounds, const engine::Transform& selfTrans,
                            const glm::vec3& extents, const glm::vec3& selfSize) const;
    /// Sets the body's height.
    void MoveToPosY(float y);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

protected:
    glm::vec3 velocity{0.0f};
    glm::vec3 gravityVelocity{0.0f};
    engine::Ref<engine::Transform> cameraTransform;
    std::int32_t collisionFrame = 0;
    engine::Ref<engine::CapsuleCollider> collider;
    int anchoredLayer = 0;

private:
    struct WorldCapsule {
        glm::vec3 point1{0.0f};
        glm::vec3 point2{0.0f};
        float radius = 0.0f;
    };

    WorldCapsule GetWorldCapsule() const;
    engine::Transform& OwnTransform() const { return Component::GetTransform(); }
    bool UsesBody() const;
    bool OverlapsObstacle(const WorldCapsule& capsule, const glm::vec3& offset) const;
    bool HasGroundBelow(const WorldCapsule& capsule, const glm::vec3& offset) const;
    // The extra velocity that ends a step's `move` at the contact offset from every obstacle it nears.
    glm::vec3 KeepClear(const glm::vec3& move, float deltaTime);

    std::vector<BlockingDetectionResult> results;
    std::vector<engine::Collider*> found;
    std::vector<engine::Collider*> nearby;
};

} // namespace game
