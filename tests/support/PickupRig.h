#pragma once

#include "pickups/Coin.h"
#include "pickups/Collect3DAnim.h"
#include "pickups/OCPickables.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"

#include <glm/vec3.hpp>

namespace testsupport {

/// The pickup side of the arena on a headless host: a coin template (box collider on the pickable layer, a
/// trail, one ground visual), the coin pool under `OCPickables`, and a hero object whose `Collect3DAnim`
/// in pick-up mode pulls picked coins to itself.
struct PickupRig {
    static constexpr int PickableLayer = 9;

    PickupRig() {
        engine::Scene& scene = host.GetScene();
        engine::SceneObject& coin = scene.CreateObject("Coin", &scene.TemplateRoot());
        coin.SetLayer(PickableLayer);
        coin.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.3f));
        engine::TrailRenderer& trail = coin.AddComponent<engine::TrailRenderer>();
        trail.SetEmitting(false);
        engine::SceneObject& visual = scene.CreateObject("Visual", &coin.GetTransform());
        game::Coin& template_ = coin.AddComponent<game::Coin>();
        template_._PickableId = game::Coin::Id;
        template_._TrailEffect = trail;
        template_._StaticVisuals.push_back(visual.GetTransform());

        engine::SceneObject& pickables = scene.CreateObject("OCPickables");
        coins = &pickables.AddComponent<game::OPCoin>();
        coins->_Template = coin;
        pickables.AddComponent<game::OCPickables>()._OPCoin = *coins;

        engine::SceneObject& heroObject = scene.CreateObject("Hero");
        hero = &heroObject.AddComponent<game::Collect3DAnim>();
        hero->_EjectionMode = game::Collect3DEjectionMode::PickUp;
        hero->_ParticlePool = pickables;
    }

    /// A coin from the pool, lying at `position`.
    engine::SceneObject& DropCoin(const glm::vec3& position) {
        engine::SceneObject& coin = *game::OCPickables::Instance().GetParticle(game::Coin::Id);
        coin.GetTransform().SetPosition(position);
        return coin;
    }

    /// Steps frames until `done()` holds or `maxSeconds` of game time have passed; whether it held.
    template <typename Done> bool StepUntil(Done done, double maxSeconds) {
        const double end = engine::Time::TimeSinceStart() + maxSeconds;
        while (!done()) {
            if (engine::Time::TimeSinceStart() >= end) {
                return false;
            }
            host.Step(1);
        }
        return true;
    }

    engine::Host host;
    game::OPCoin* coins = nullptr;
    game::Collect3DAnim* hero = nullptr;
};

} // namespace testsupport
