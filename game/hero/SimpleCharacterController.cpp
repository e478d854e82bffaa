/*
 * Turns stick or axis input into a world direction that follows the camera's view. `Start` looks
 * the camera up once, and `GetMovementDirection` reads its current forward at each call, so the
 * controls turn with the camera.
 */
#include "hero/SimpleCharacterController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"

#include <string>

#include <glm/geometric.hpp>

namespace game {

namespace {

// Depth-first search, parent before children. An inactive object ends the search of its whole
// branch.
engine::Transform* FindTagged(engine::Transform& root, const std::string& tag) {
    if (!root.GetSceneObject().ActiveInHierarchy()) {
        return nullptr;
    }
    if (root.GetSceneObject().CompareTag(tag)) {
        return &root;
    }
    for (engine::Transform* child : root.Children()) {
        if (engine::Transform* found = FindTagged(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void SimpleCharacterController::SetJoyStick(engine::Joystick* value) {
    _JoyStick = value;
}

void SimpleCharacterController::Start() {
    for (engine::SceneObject* root : GetSceneObject().GetScene().RootObjects()) {
        if (engine::Transform* camera = FindTagged(root->GetTransform(), "MainCamera")) {
            cameraTransform = camera;
            break;
        }
    }
}

glm::vec3 SimpleCharacterController::GetMovementDirection() {
    float h = 0.0f;
    float v = 0.0f;
    if (_JoyStick) {
        h = _JoyStick->Horizontal();
        v = _JoyStick->Vertical();
    } else {
        h = engine::Input::GetAxis("Horizontal");
        v = engine::Input::GetAxis("Vertical");
    }
    // Despite the flag's name, both axes are cleared.
    if (_FreezeHorizontal) {
        h = 0.0f;
        v = 0.0f;
    }
    const glm::vec3 up = OwnTransform().Up();
    // Without a camera the world's forward stands in for its view.
    const glm::vec3 view = cameraTransform ? cameraTransform->Forward() : glm::vec3(0, 0, 1);
    glm::vec3 forward = ProjectOnPlane(view, up);
    const float length = glm::length(forward);
    // A camera looking straight along `up` leaves almost nothing after the projection. Dividing by
    // that length would blow up, so forward and right both become zero and there is no movement.
    forward = length > 1e-6f ? forward / length : glm::vec3(0.0f);
    // The order of the factors sets the side: up (0, 1, 0) and forward (0, 0, 1) give (1, 0, 0).
    const glm::vec3 right = glm::cross(up, forward);
    return v * forward + h * right;
}

} // namespace game
