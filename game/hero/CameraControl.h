#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "hero/CameraAngle.h"

#include <functional>

#include <glm/vec3.hpp>

namespace game {

/// Keeps the game camera's rig above the hero: at a fixed ground offset (gliding after it with damping)
/// from above, or on an anchor riding the hero from behind. It can also glide to a ground point and rest
/// there, and tween the camera's field of view and offset. Runs in the physics step.
class CameraControl : public engine::Component {
public:
    /// Uses `cToFollow`, moving `cTrans` (the camera's own transform when empty), and locks the ground
    /// offset.
    void SetCamera(engine::Camera* cToFollow, engine::Transform* cTrans);
    /// Takes the rig's current offset from the ground point at the screen centre as the follow offset.
    void LockGroundOffset();
    /// Tweens the field of view to `a` over `t` seconds.
    void Zoom(float a, float t);
    /// Tweens the field of view back to `_DefaultFOV` over `t` seconds.
    void ResetZoom(float t);
    /// Tweens the camera by `position` and `rotation` (degrees) from where it is, world or local.
    void Offset(const glm::vec3& position, const glm::vec3& rotation, float t, bool isWorldPosition);
    /// Tweens the camera to `position` and `rotation` (degrees), world or local.
    void OffsetTo(const glm::vec3& position, const glm::vec3& rotation, float t, bool isWorldPosition);
    /// Tweens the camera's local position and rotation back to zero.
    void ResetOffset(float t);
    /// Glides the rig above the ground point of `pos` over about `duration`, rests `staticDuration`, then
    /// goes back to following.
    void MoveCameraCenterTo(const glm::vec3& pos, float duration, float staticDuration);
    /// The point of the ground (the plane y = 0) nearest to `pos`.
    glm::vec3 GetTargetGroundPos(const glm::vec3& pos) const;
    /// Where the camera's ray through a viewport point meets the ground.
    glm::vec3 GetWorldPosAtViewportPoint(float vx, float vy) const;
    /// Waits `delay` seconds of game time, then calls `cb`.
    engine::Routine DelayExec(std::function<void()> cb, float delay);
    /// Puts rig and camera back to the top-down pose at `_TargetPos`; sets up the third-person anchor.
    void ResetCamera();

    bool IsFollowing() const { return _IsFollowing; }
    /// A requested glide (or its rest) is under way.
    bool IsAutoMoving() const { return isAutoMoving; }
    /// The requested glide has arrived and rests.
    bool IsAutoMovingStatic() const { return isAutoMovingStatic; }
    void SetIsFollowing(bool value) { _IsFollowing = value; }

    void FixedUpdate() override;

    engine::Ref<engine::Camera> _TargetCamera;
    engine::Ref<engine::Transform> _TargetAnchor;
    engine::Ref<engine::Transform> _CameraTransform;
    engine::Ref<engine::Transform> _ThirdPersonAnchor;
    CameraAngle _CameraAngle = CameraAngle::TopDown;
    bool _Damping = false;
    float _DampingTime = 0.3f;
    float _FollowTolerance = 0.01f;
    glm::vec3 _TargetPos{0.0f};
    glm::vec3 _TopDownAngle{60.0f, 0.0f, 0.0f};
    glm::vec3 _GroundCamOffset{0.0f, 10.0f, 0.0f};
    glm::vec3 _CameraPosOffset{0.0f};
    glm::vec3 _CameraRotOffset{0.0f};
    float _DefaultFOV = 30.0f;
    bool _IsFollowing = false;

private:
    engine::Camera& RequireCamera() const;
    void TweenCamera(bool isWorldPosition, float t);

    bool isAutoMoving = false;
    bool isAutoMovingStatic = false;
    glm::vec3 velocity{0.0f};
    float moveDuration = 0.0f;
    float moveStaticDuration = 0.0f;
};

} // namespace game
