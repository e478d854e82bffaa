#include "hero/CameraControl.h"

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Plane.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>

namespace game {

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
    _GroundCamOffset = _CameraTransform->Position() - GetWorldPosAtViewportPoint(0.5f, 0.5f);
    if (_TargetAnchor) {
        _TargetPos = _TargetAnchor->Position() + _GroundCamOffset;
    }
}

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

void CameraControl::ResetOffset(float t) {
    _CameraPosOffset = glm::vec3(0.0f);
    _CameraRotOffset = glm::vec3(0.0f);
    TweenCamera(false, t);
}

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
    _TargetPos = _TargetAnchor->Position() + _GroundCamOffset;
    if (!_Damping) {
        rig.SetPosition(_TargetPos);
    } else if (glm::distance(rig.Position(), _TargetPos) > _FollowTolerance) {
        rig.SetPosition(engine::SmoothDamp(rig.Position(), _TargetPos, velocity, _DampingTime, step));
    }
}

} // namespace game
