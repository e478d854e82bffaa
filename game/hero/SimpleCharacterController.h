#pragma once

#include "actors/IVelocityObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
} // namespace engine

namespace game {

using ControlType = engine::CharacterController::ControlType;
using CollisionResolver = engine::CharacterController::CollisionResolver;

/// The hero's character controller: the engine's controller steered by the on-screen joystick, or the
/// keyboard axes without one, relative to the main camera. Flocks follow it through `IVelocityObject`,
/// and it hands the body's animation controller to whoever drives the animations.
class SimpleCharacterController
    : public engine::Cloneable<SimpleCharacterController, engine::CharacterController>,
      public IVelocityObject {
public:
    /// Not read by the controller.
    bool _HasJoyStick = false;
    /// Ignores all input.
    bool _FreezeHorizontal = false;
    engine::Ref<engine::Joystick> _JoyStick;
    /// Not read by the controller.
    bool _HasAnimator = false;
    engine::Ref<engine::Animator> _Animator;
    /// Not read by the controller.
    float _MaxSlopeAngle = 50.0f;

    auto Refs() { return std::tie(_JoyStick, _Animator, cameraTransform); }

    engine::Joystick* JoyStick() const { return _JoyStick.Get(); }
    void SetJoyStick(engine::Joystick* value);
    engine::Animator* Animator() const { return _Animator.Get(); }
    bool FreezeHorizontal() const { return _FreezeHorizontal; }
    void SetFreezeHorizontal(bool value) { _FreezeHorizontal = value; }

    glm::vec3 GetVelocity() override { return velocity; }
    /// The input turned relative to the camera: vertical along its flattened forward, horizontal along
    /// its right; no dead zone and no normalisation.
    glm::vec3 GetMovementDirection() override;

    /// Takes the first active object tagged "MainCamera" as the camera.
    void Start() override;

protected:
    engine::Ref<engine::Transform> cameraTransform;
};

} // namespace game
