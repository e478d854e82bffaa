#pragma once

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace testsupport {

/// A headless host of one 0.02 s physics step per frame, boxes to stand on and walk into, and capsule
/// bodies of radius 0.5 and height 2 standing on their transform's position, moved by a `Controller` (an
/// `engine::CharacterController`) that counts its start and stop events.
template <typename Controller> class CharacterRig {
public:
    using ControlType = engine::CharacterController::ControlType;

    static constexpr int kBodyLayer = 3;
    static constexpr int kGroundLayer = 8;
    static constexpr int kObstacleLayer = 9;
    static constexpr float kStep = 0.02f;

    engine::SceneObject& Box(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                             int layer) {
        engine::SceneObject& object = host.GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(center);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }

    /// A 40 x 40 floor with its top at y = 0.
    void Ground() { Box("ground", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40), kGroundLayer); }

    /// A body at `position`; in `Rigidbody` mode with a rigid body (`rigidbody`) that keeps upright and
    /// ignores the world's gravity. It turns a model under it; what moves stays unturned.
    Controller& Walk(const glm::vec3& position, ControlType type = ControlType::Transform) {
        engine::SceneObject& object = host.GetScene().CreateObject("walker");
        object.SetLayer(kBodyLayer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::CapsuleCollider>().SetCenter(glm::vec3(0, 1, 0));
        if (type == ControlType::Rigidbody) {
            rigidbody = &object.AddComponent<engine::Rigidbody>();
            rigidbody->SetUseGravity(false);
            rigidbody->SetFreezeRotation(true);
        }
        engine::SceneObject& model = host.GetScene().CreateObject("model", &object.GetTransform());
        auto& controller = object.template AddComponent<Controller>();
        controller._ControlType = type;
        controller._RotTransform = &model.GetTransform();
        controller._PlayerBody = rigidbody;
        controller._GroundLayers = engine::LayerBit(kGroundLayer);
        controller._ObstacleLayers = engine::LayerBit(kObstacleLayer);
        controller.OnMoveStart.Add([this] { ++starts; });
        controller.OnMoveStop.Add([this] { ++stops; });
        return controller;
    }

    /// Runs exactly `steps` physics steps through the host.
    void FixedSteps(int steps) {
        const auto target = engine::Time::FixedStepCount() + steps;
        while (engine::Time::FixedStepCount() < target) {
            host.Step(1);
        }
    }

    engine::Host host{engine::HostOptions{true, 0.02}};
    engine::Rigidbody* rigidbody = nullptr;
    int starts = 0;
    int stops = 0;
};

} // namespace testsupport
