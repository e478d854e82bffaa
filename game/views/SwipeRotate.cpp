/*
 * Follows one finger at a time and turns the object by the horizontal part of its movement. Update
 * picks the finger and hands its moves to OnUpdate, which accepts a move only while a ray through
 * the finger hits this object's collider first.
 */
#include "views/SwipeRotate.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "views/UIManager.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void SwipeRotate::Start() {
    camera = UIManager::Instance().GetCamera(UILayer::DEFAULT);
    rotation = 0.0f;
}

void SwipeRotate::Update() {
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // The finger that began first is kept until it ends or is cancelled, so a second one
        // cannot disturb the turn.
        if (touch.phase == engine::TouchPhase::Began && finger < 0) {
            finger = touch.fingerId;
        } else if (touch.fingerId == finger) {
            if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
                finger = -1;
            } else {
                OnUpdate(touch.position, touch.deltaPosition);
            }
        }
    }
}

void SwipeRotate::OnUpdate(const glm::vec2& position, const glm::vec2& delta) {
    engine::Camera* view = camera.Get();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (view == nullptr || width <= 0.0f || height <= 0.0f) {
        return;
    }
    const engine::Ray ray = view->ViewportPointToRay({position.x / width, position.y / height, 0.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider ||
        &hit.collider->GetSceneObject() != &GetSceneObject()) {
        return;
    }
    // With 180 degrees per swipe, moving 100 pixels right on a screen 1000 wide subtracts 18
    // degrees.
    rotation -= _RotationPerSwipe * delta.x / width;
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(rotation), glm::vec3(0, 1, 0)));
}

} // namespace game
