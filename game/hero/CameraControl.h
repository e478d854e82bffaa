#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "hero/CameraAngle.h"

#include <functional>
#include <limits>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

/// Keeps the game camera's rig above the hero: at a fixed ground offset (gliding after it with damping)
/// from above, or on an anchor riding the hero from behind. It can also glide to a ground point and rest
/// there, and tween the camera's field of view and offset. From above it holds the view over a floor
/// rectangle when it is given one, as far as keeping the hero on its part of the screen allows. Runs in
/// the physics step.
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
    /// The ground point to look at, from above, to follow a hero at `pos`: its own ground point, moved so
    /// that the view covers no more than it must beyond `_ViewBoundsMin`..`_ViewBoundsMax` while the hero
    /// stays inside `_HeroArea`. Per floor axis: the view is pushed back inside the bounds (centred on
    /// them when it is wider than they are), then only as far back towards the hero as its area needs.
    /// Assumes the view looks along +z without yaw or roll, as the top-down pose does.
    glm::vec3 HeldGroundPos(const glm::vec3& pos) const;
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
    /// The floor rectangle (x, z) the top-down view is held over; unbounded unless the scene sets it.
    glm::vec2 _ViewBoundsMin{-std::numeric_limits<float>::infinity()};
    glm::vec2 _ViewBoundsMax{std::numeric_limits<float>::infinity()};
    /// The part of the screen the hero is kept in while the view is held: viewport x0, y0, x1, y1.
    glm::vec4 _HeroArea{0.0f, 0.0f, 1.0f, 1.0f};

private:
    engine::Camera& RequireCamera() const;
    /// Where the ray through a viewport point meets the ground ahead of the camera; none above the horizon.
    std::optional<glm::vec3> GroundAt(float vx, float vy) const;
    void TweenCamera(bool isWorldPosition, float t);

    bool isAutoMoving = false;
    bool isAutoMovingStatic = false;
    glm::vec3 velocity{0.0f};
    float moveDuration = 0.0f;
    float moveStaticDuration = 0.0f;
};

} // namespace game
