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
    /// Layers aim assist looks for balloons on.
    engine::LayerMask _AimLayer = 0;
    /// How near a balloon must be for aim assist to turn to it.
    float _AimRadius = 7.0f;

    /// Throws one fan of daggers, aim assist turning the hero first.
    void EmitDagger() override;
    void Cast() { EmitDagger(); }
    /// Refills the ring up to the skill's amount and lays it out again.
    void EmitShuriken();
    /// Lays the ring's shurikens out evenly.
    void RelocateSpinnerObjs();
    /// One air-flow burst.
    void EmitAirFlow();

    /// Aim assist: while the hero stands still and the profile's `AimAssistOn` holds, turns it by at most
    /// `maxDegrees` towards the nearest attackable balloon within `_AimRadius`, so that the fan's dagger
    /// nearest its middle flies at that balloon. False when it did not aim (moving, switched off, nothing
    /// in reach).
    bool AimAtNearest(float maxDegrees);
    /// Degrees from the hero's facing at which the fan's dagger nearest its middle flies (0 for an odd
    /// count; the one left of the middle for an even count).
    static float MiddleDaggerAngle(int daggers);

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
    std::vector<engine::Collider*> aimHits;
};

} // namespace game
