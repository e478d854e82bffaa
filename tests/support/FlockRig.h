#pragma once

#include "engine/nav/NavTestScene.h"

#include "actors/IVelocityObject.h"
#include "flock/Boid.h"
#include "flock/BoidManager.h"

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/SphereCollider.h"

namespace testsupport {

/// A cursor that moves at a set velocity, standing in for the character controller.
class TestCursor : public engine::Cloneable<TestCursor>, public game::IVelocityObject {
public:
    glm::vec3 velocity{0.0f};
    glm::vec3 GetVelocity() override { return velocity; }
    glm::vec3 GetMovementDirection() override { return velocity; }
};

/// A floor (with a wall and a closed room, see `NavTestScene.h`) scanned into a graph, a boid template
/// (body sphere of radius 0.2 resting on its pivot, a path requester, a turning part) and a flock manager
/// at the origin with a test cursor.
class FlockRig {
public:
    explicit FlockRig(int boidsNum = 0) {
        AddFloor(host);
        ScanTestScene(host);

        engine::Scene& scene = host.GetScene();
        engine::SceneObject& boidTemplate = scene.CreateObject("Boid", &scene.TemplateRoot());
        auto& body = boidTemplate.AddComponent<engine::SphereCollider>();
        body.SetRadius(0.2f);
        body.SetCenter({0.0f, 0.2f, 0.0f});
        boidTemplate.AddComponent<engine::PathRequester>();
        engine::SceneObject& part = scene.CreateObject("Body", &boidTemplate.GetTransform());
        auto& boid = boidTemplate.AddComponent<game::Boid>();
        boid._RotTransform = &part.GetTransform();

        engine::SceneObject& holder = scene.CreateObject("Flock");
        cursor = &holder.AddComponent<TestCursor>();
        manager = &holder.AddComponent<game::BoidManager>();
        manager->_Template = &boidTemplate;
        manager->_DefaultParent = game::PoolObjectDefaultParent::World;
        manager->_BoidsNum = boidsNum;
        manager->_AIProperties.GroundLayers = engine::LayerBit(GroundLayer);
        manager->_AIProperties.ObstacleLayers = engine::LayerBit(ObstacleLayer);
    }

    engine::Host host;
    TestCursor* cursor = nullptr;
    game::BoidManager* manager = nullptr;
};

} // namespace testsupport
