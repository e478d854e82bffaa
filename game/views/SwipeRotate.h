#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

#include <glm/vec3.hpp>

namespace game {

/// Turns this 3D object about its up axis when a finger swipes across it: a swipe over the full
/// screen width turns it `_RotationPerSwipe` degrees.
class SwipeRotate : public engine::Cloneable<SwipeRotate> {
public:
    float Rotation() const { return rotation; }

    void Start() override;
    void Update() override;

    float _RotationPerSwipe = 180.0f;

private:
    void OnUpdate(const glm::vec2& position, const glm::vec2& delta);

    engine::Ref<engine::Camera> camera;
    glm::vec3 oriRotate{0.0f};
    float rotation = 0.0f;
    int finger = -1;
};

} // namespace game
