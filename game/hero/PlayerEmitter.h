#pragma once

#include "actors/IPausable.h"
#include "hero/IDaggerEmitter.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class CapsuleCollider;
class Collider;
class Transform;
} // namespace engine

namespace game {

class AirFlowFX;
class Player;
class SimpleCharacterController;

/// The hero's weapons: throws fans of daggers when the attack animation casts, keeps a ring of shurikens
/// filled on a cooldown and fires air-flow bursts on another. It is also the hero's link to the pause.
class PlayerEmitter : public engine::Cloneable<PlayerEmitter>, public IDaggerEmitter, public IPausable {
public:
    /// Centre of the shuriken ring; shurikens become its children.
    engine::Ref<engine::Transform> _SpinnerAnchor;
    float _SpinnerRadius = 3.0f;
    engine::Ref<game::AirFlowFX> _AirFlowFX;
    /// Layers the air flow hits (balloons only).
    engine::LayerMask _AirFlowLayer = 0;
    float _AirFlowRadius = 5.0f;

    void EmitDagger() override;
    void Cast() { EmitDagger(); }
    /// Refills the ring up to the skill's amount and lays it out again.
    void EmitShuriken();
    /// Lays the ring's shurikens out evenly.
    void RelocateSpinnerObjs();
    /// One air-flow burst.
    void EmitAirFlow();

    void OnFrozen() override;
    void OnDefrozen() override;
    bool IsFrozen() const { return isFrozen; }
    float ShurikenDelta() const { return shurikenDelta; }
    float AirFlowDelta() const { return airFlowDelta; }

    /// The hero's centre: the capsule's object position plus its centre offset as a world vector.
    glm::vec3 HeroCentre() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    auto Refs() { return std::tie(_SpinnerAnchor, _AirFlowFX); }

private:
    engine::Ref<SimpleCharacterController> controller;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<Player> player;
    float daggerDelta = 0.0f;
    float shurikenDelta = 0.0f;
    float airFlowDelta = 0.0f;
    bool isFrozen = false;
    std::vector<engine::Collider*> airFlowHits;
};

} // namespace game
