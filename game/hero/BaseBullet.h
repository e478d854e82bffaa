#pragma once

#include "actors/IPausable.h"
#include "hero/BulletState.h"
#include "kit/PoolableObject.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/TrailRenderer.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

/// A pooled projectile of the hero: launched with `MoveTo`, hurts the first attackable thing its hit box
/// touches. Frozen with the game's pause.
class BaseBullet : public engine::Component, public PoolableObject, public IPausable {
public:
    BaseBullet() = default;
    BaseBullet(const BaseBullet& other);

    engine::Ref<engine::BoxCollider> _Collider;
    engine::LayerMask _CollisionMask = 0;
    engine::Ref<engine::Transform> _Visuals;
    engine::Ref<engine::TrailRenderer> _TrailEffect;
    /// Dagger: flight speed in units per second. Shuriken: self-spin factor.
    float _Speed = 10.0f;
    /// A dagger's wait between its hit and its return.
    float _DeathPeriod = 5.0f;
    /// A dagger's longest life after launch.
    float _MaxAlivePeriod = 10.0f;
    std::int32_t _Attack = 0;
    float _EffectDuration = 0.0f;

    std::int32_t Attack() const { return _Attack; }
    void SetAttack(std::int32_t value) { _Attack = value; }
    float EffectDuration() const { return _EffectDuration; }
    std::int32_t Faction() const { return faction; }
    void SetFaction(std::int32_t value) { faction = value; }
    BulletState State() const { return state; }
    bool IsFrozen() const { return isFrozen; }
    const glm::vec3& MoveVector() const { return moveVector; }

    void OnObjectRecycle() override;
    void OnObjectReset() override;
    /// Launches towards `destination`.
    virtual void MoveTo(const glm::vec3& destination);
    void OnFrozen() override;
    void OnDefrozen() override;

    void Awake() override;
    void OnDestroy() override;
    auto Refs() { return std::tie(_Collider, _Visuals, _TrailEffect); }

protected:
    /// The hit test of a moving bullet: the first collider on `_CollisionMask` its box overlaps.
    /// Returns true when something was hit this frame (and hands the blow to it).
    bool TestHit();
    /// The unit knock-back a hit hands to its target, flat: along the flight from the launch point.
    virtual glm::vec3 PushDirection() const;

    BulletState state = BulletState::Static;
    float deathTimer = 0.0f;
    float aliveTimer = 0.0f;
    glm::vec3 moveVector{0.0f};
    /// Flat unit direction from the launch point to `moveVector`.
    glm::vec3 travel{0.0f};
    std::int32_t faction = 0;
    bool isFrozen = false;

private:
    /// Colliders a hit test holds without growing: more than a dense crowd puts in one box.
    static constexpr std::size_t HitCapacity = 64;

    std::vector<engine::Collider*> hits;
};

} // namespace game
