/*
 * Moves a camera rig in the physics step so that it stays above what it follows, and tweens the
 * camera itself on request. SetCamera picks the rig and measures `_GroundCamOffset`, the vector
 * from the ground point in view to the rig; adding it to a ground point gives the rig position
 * kept in `_TargetPos`. FixedUpdate then serves a requested glide first, the third-person anchor
 * next and top-down following last. Glides and damped following share `velocity`, so speed carries
 * over when one takes over from the other.
 */
#include "hero/CameraControl.h"

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Plane.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

namespace game {

// The rig has to be chosen before LockGroundOffset runs, since that measures from it. A null
// camera leaves the default field of view and the ground offset as they were.
void CameraControl::SetCamera(engine::Camera* cToFollow, engine::Transform* cTrans) {
    _TargetCamera = cToFollow;
    if (cTrans != nullptr) {
        _CameraTransform = cTrans;
    } else {
        _CameraTransform = cToFollow != nullptr ? &cToFollow->GetTransform() : nullptr;
    }
    if (cToFollow != nullptr) {
        _DefaultFOV = cToFollow->FieldOfView();
        LockGroundOffset();
    }
}

void CameraControl::LockGroundOffset() {
    if (!_CameraTransform || !_TargetCamera) {
        return;
    }
    // The ground point has y = 0, so the offset keeps the rig's whole height. A camera at the
    // rig's place (0, 10, 0), pitched 60 degrees down along +z, looks at z = 10 / tan 60 = 5.77,
    // which gives the offset (0, 10, -5.77).
    _GroundCamOffset = _CameraTransform->Position() - GetWorldPosAtViewportPoint(0.5f, 0.5f);
    if (_TargetAnchor) {
        _TargetPos = _TargetAnchor->Position() + _GroundCamOffset;
    }
}

// Turns an empty camera reference into an exception for the calls that can't work without one;
// LockGroundOffset, HeldGroundPos and FixedUpdate test for it themselves and return early.
engine::Camera& CameraControl::RequireCamera() const {
    if (!_TargetCamera) {
        throw engine::NullReferenceError("CameraControl has no camera");
    }
    return *_TargetCamera;
}

void CameraControl::Zoom(float a, float t) {
    engine::Tweens::FieldOfView(RequireCamera(), a, t);
}

void CameraControl::ResetZoom(float t) {
    engine::Tweens::FieldOfView(RequireCamera(), _DefaultFOV, t);
}

// Adds to the pose the camera has at this moment, so a call made during a running tween counts
// from the point reached, not from that tween's goal. With local y at 1, a `position` y of 2 makes
// the goal 3.
void CameraControl::Offset(const glm::vec3& position, const glm::vec3& rotation, float t,
                           bool isWorldPosition) {
    const engine::Transform& camera = RequireCamera().GetTransform();
    if (isWorldPosition) {
        _CameraPosOffset = camera.Position() + position;
        _CameraRotOffset = camera.EulerAngles() + rotation;
    } else {
        _CameraPosOffset = camera.LocalPosition() + position;
        _CameraRotOffset = camera.LocalEulerAngles() + rotation;
    }
    TweenCamera(isWorldPosition, t);
}

void CameraControl::OffsetTo(const glm::vec3& position, const glm::vec3& rotation, float t,
                             bool isWorldPosition) {
    _CameraPosOffset = position;
    _CameraRotOffset = rotation;
    TweenCamera(isWorldPosition, t);
}

void CameraControl::TweenCamera(bool isWorldPosition, float t) {
    engine::Transform& camera = RequireCamera().GetTransform();
    if (isWorldPosition) {
        engine::Tweens::Move(camera, _CameraPosOffset, t);
        engine::Tweens::Rotate(camera, _CameraRotOffset, t);
    } else {
        engine::Tweens::LocalMove(camera, _CameraPosOffset, t);
        engine::Tweens::LocalRotate(camera, _CameraRotOffset, t);
    }
}

// Clearing the stored offsets also matters to ResetCamera, which adds `_CameraPosOffset` to the
// rig's position.
void CameraControl::ResetOffset(float t) {
    _CameraPosOffset = glm::vec3(0.0f);
    _CameraRotOffset = glm::vec3(0.0f);
    TweenCamera(false, t);
}

// Only stores the goal; FixedUpdate does the moving, even while following is off. The goal skips
// HeldGroundPos, so a glide may show more than the view bounds allow.
void CameraControl::MoveCameraCenterTo(const glm::vec3& pos, float duration, float staticDuration) {
    _TargetPos = GetTargetGroundPos(pos) + _GroundCamOffset;
    moveDuration = duration;
    moveStaticDuration = staticDuration;
    isAutoMoving = true;
    isAutoMovingStatic = false;
}

glm::vec3 CameraControl::GetTargetGroundPos(const glm::vec3& pos) const {
    return {pos.x, 0.0f, pos.z};
}

glm::vec3 CameraControl::GetWorldPosAtViewportPoint(float vx, float vy) const {
    const engine::Ray ray = RequireCamera().ViewportPointToRay({vx, vy, 0.0f});
    const engine::Plane ground(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
    float enter = 0.0f;
    ground.Raycast(ray, enter);
    return ray.GetPoint(enter);
}

std::optional<glm::vec3> CameraControl::GroundAt(float vx, float vy) const {
    const engine::Ray ray = RequireCamera().ViewportPointToRay({vx, vy, 0.0f});
    const engine::Plane ground(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
    float enter = 0.0f;
    if (!ground.Raycast(ray, enter)) {
        return std::nullopt;
    }
    return ray.GetPoint(enter);
}

glm::vec3 CameraControl::HeldGroundPos(const glm::vec3& pos) const {
    const glm::vec3 hero = GetTargetGroundPos(pos);
    if (!_TargetCamera || !_CameraTransform) {
        return hero;
    }
    // The view moves rigidly over the ground: its corners and the hero area's, as offsets from the ground
    // point the rig looks at now.
    const glm::vec3 looked = _CameraTransform->Position() - _GroundCamOffset;
    const glm::vec4& area = _HeroArea;
    // Points 0 to 3 are the corners of the view; 4 and 5 are the hero area's near left and right
    // corners, 6 and 7 its far ones. The code below relies on this order.
    const std::array<glm::vec2, 8> points{{{0.0f, 0.0f},
                                           {1.0f, 0.0f},
                                           {0.0f, 1.0f},
                                           {1.0f, 1.0f},
                                           {area.x, area.y},
                                           {area.z, area.y},
                                           {area.x, area.w},
                                           {area.z, area.w}}};
    std::array<glm::vec3, 8> offsets{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::optional<glm::vec3> ground = GroundAt(points[i].x, points[i].y);
        if (!ground) {
            return hero; // the horizon is in view: no floor can fill it
        }
        offsets[i] = *ground - looked;
    }
    glm::vec3 held = hero;
    for (const int axis : {0, 2}) {
        // The bounds are 2D, so world axis 0 (x) reads component 0 and world axis 2 (z) reads
        // component 1.
        const int bound = axis == 0 ? 0 : 1;
        float lowest = offsets[0][axis];
        float highest = lowest;
        for (std::size_t i = 1; i < 4; ++i) {
            lowest = std::min(lowest, offsets[i][axis]);
            highest = std::max(highest, offsets[i][axis]);
        }
        // The range of looked-at points that keeps the view inside the bounds. Bounds of -10..10
        // and corner offsets of -4..6 give -6..4, so a hero at 8 is held at 4. Infinite bounds
        // give an infinite range and leave the hero's point unchanged.
        float low = _ViewBoundsMin[bound] - lowest;
        float high = _ViewBoundsMax[bound] - highest;
        // The view is wider than the bounds. Bounds of -4..4 and offsets of -5..7 give low 1 and
        // high -3; both become -1, and the view spans -6..6, centred on the bounds. It also keeps
        // std::clamp valid, which needs low <= high.
        if (low > high) {
            low = high = (low + high) * 0.5f;
        }
        held[axis] = std::clamp(hero[axis], low, high);
    }
    // The hero's row on the screen depends on its distance ahead only; its column also on that row, whose
    // edges run straight between the area's near and far corners.
    const float nearZ = offsets[4].z;
    const float farZ = offsets[6].z;
    // Keeping the hero on its part of the screen wins over the bounds. With hero z 8, held z 4 and
    // farZ 3, the distance ahead of 4 is cut to 3 and the held point moves on to 5.
    const float ahead = std::clamp(hero.z - held.z, nearZ, farZ);
    held.z = hero.z - ahead;
    // Perspective makes the area wider further away, so its side edges are read at the hero's own
    // depth. Near x of -2..2 and far x of -4..4 give -3..3 halfway. A zero depth uses the near
    // edge and avoids dividing by zero.
    const float t = farZ > nearZ ? (ahead - nearZ) / (farZ - nearZ) : 0.0f;
    const float left = offsets[4].x + (offsets[6].x - offsets[4].x) * t;
    const float right = offsets[5].x + (offsets[7].x - offsets[5].x) * t;
    held.x = hero.x - std::clamp(hero.x - held.x, left, right);
    return held;
}

// `cb` is taken by value so that the coroutine owns it across the wait; a reference could outlive
// the caller's function object.
engine::Routine CameraControl::DelayExec(std::function<void()> cb, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (cb) {
        cb();
    }
}

void CameraControl::ResetCamera() {
    engine::Camera& camera = RequireCamera();
    if (!_CameraTransform) {
        throw engine::NullReferenceError("CameraControl has no camera rig");
    }
    // The rig is posed first, because the camera's position is worked out from it.
    engine::Transform& rig = *_CameraTransform;
    rig.SetRotation(engine::EulerToQuat(_TopDownAngle));
    rig.SetPosition(_TargetPos);
    camera.GetTransform().SetPosition(rig.Position() + _CameraPosOffset);
    camera.SetFieldOfView(_DefaultFOV);
    if (_CameraAngle != CameraAngle::ThirdPerson || !_TargetAnchor) {
        return;
    }
    if (!_ThirdPersonAnchor) {
        _ThirdPersonAnchor = &GetSceneObject().GetScene().CreateObject("ThirdPersonAnchor").GetTransform();
    }
    // The anchor takes the rig's top-down pose before it is parented to the hero's anchor;
    // FixedUpdate later copies its pose back to the rig. It is created once and reused by later
    // calls.
    _ThirdPersonAnchor->SetPosition(rig.Position());
    _ThirdPersonAnchor->SetRotation(rig.Rotation());
    _ThirdPersonAnchor->SetParent(_TargetAnchor.Get(), true);
}

void CameraControl::FixedUpdate() {
    if (!_TargetCamera || !_CameraTransform) {
        return;
    }
    engine::Transform& rig = *_CameraTransform;
    const float step = engine::Time::FixedDeltaTime();
    if (isAutoMoving) {
        if (isAutoMovingStatic) {
            return;
        }
        // SmoothDamp only creeps up on its goal, so arrival is judged by distance. Setting the
        // static flag first lets one arrival start one rest: later steps return above until the
        // routine clears both flags.
        if (glm::distance(rig.Position(), _TargetPos) <= _FollowTolerance) {
            isAutoMovingStatic = true;
            StartRoutine(DelayExec(
                [this] {
                    isAutoMoving = false;
                    isAutoMovingStatic = false;
                },
                moveStaticDuration));
            return;
        }
        rig.SetPosition(engine::SmoothDamp(rig.Position(), _TargetPos, velocity, moveDuration, step));
        return;
    }
    if (!_IsFollowing) {
        return;
    }
    if (_CameraAngle == CameraAngle::ThirdPerson) {
        if (_ThirdPersonAnchor) {
            rig.SetPosition(_ThirdPersonAnchor->Position());
            rig.SetRotation(_ThirdPersonAnchor->Rotation());
        }
        return;
    }
    if (!_TargetAnchor) {
        return;
    }
    // `_TargetPos` is refreshed here even without damping, and ResetCamera uses it as the rig's
    // place.
    _TargetPos = HeldGroundPos(_TargetAnchor->Position()) + _GroundCamOffset;
    if (!_Damping) {
        rig.SetPosition(_TargetPos);
    } else if (glm::distance(rig.Position(), _TargetPos) > _FollowTolerance) {
        rig.SetPosition(engine::SmoothDamp(rig.Position(), _TargetPos, velocity, _DampingTime, step));
    }
}

} // namespace game
