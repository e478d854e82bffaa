/*
 * Holds the shared life cycle of pooled bullets: reset, launch, hit, recycle. `MoveTo` fixes the
 * flight direction and marks the bullet moving; `TestHit` ends the flight. Nothing here advances
 * the position or the timers, or acts on the frozen flag; that is left to derived classes.
 */
#include "hero/BaseBullet.h"

#include "actors/IAttackable.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/VectorMath.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"

#include <string>

namespace game {

// Copies settings only. Timers, flight, faction, state and the hit list start at their defaults,
// so a copy of a flying bullet is `Static`.
BaseBullet::BaseBullet(const BaseBullet& other)
    : engine::Component(other), _Collider(other._Collider), _CollisionMask(other._CollisionMask),
      _Visuals(other._Visuals), _TrailEffect(other._TrailEffect), _Speed(other._Speed),
      _DeathPeriod(other._DeathPeriod), _MaxAlivePeriod(other._MaxAlivePeriod), _Attack(other._Attack),
      _EffectDuration(other._EffectDuration) {}

void BaseBullet::Awake() {
    SubscribePause(*this);
    // Made with the bullet, so its first hit in a crowd does not grow the list mid-run.
    hits.reserve(HitCapacity);
}

void BaseBullet::OnDestroy() {
    UnsubscribePause(*this);
}

// Clearing the trail keeps a reused bullet from showing its previous flight.
void BaseBullet::OnObjectRecycle() {
    if (engine::TrailRenderer* trail = _TrailEffect.Get()) {
        trail->SetEmitting(false);
        trail->Clear();
    }
}

// Attack and faction are zeroed, so set them after the reset and before launch. The visuals are
// switched back on because `TestHit` hides them.
void BaseBullet::OnObjectReset() {
    aliveTimer = 0.0f;
    deathTimer = 0.0f;
    faction = 0;
    _Attack = 0;
    travel = glm::vec3(0.0f);
    state = BulletState::Static;
    if (engine::Transform* visuals = _Visuals.Get()) {
        visuals->GetSceneObject().SetActive(true);
    }
}

void BaseBullet::MoveTo(const glm::vec3& destination) {
    if (engine::TrailRenderer* trail = _TrailEffect.Get()) {
        trail->SetEmitting(true);
    }
    moveVector = destination;
    // Taken from the current position, so place the bullet before calling. A flat offset of (3, 0,
    // 4) gives (0.6, 0, 0.8).
    travel = VectorMath::Normalized(VectorMath::Flat(destination - GetTransform().Position()));
    state = BulletState::Moving;
}

void BaseBullet::OnFrozen() {
    isFrozen = true;
}

void BaseBullet::OnDefrozen() {
    isFrozen = false;
}

bool BaseBullet::TestHit() {
    engine::BoxCollider* box = _Collider.Get();
    if (box == nullptr) {
        return false;
    }
    const glm::vec3 center = box->GetSceneObject().GetTransform().Position();
    const glm::vec3 halfSize = GetTransform().LossyScale() * box->WorldBounds().extents;
    if (engine::Physics::OverlapBox(center, halfSize, hits, glm::quat(1, 0, 0, 0), _CollisionMask,
                                    engine::TriggerQuery::Exclude) == 0) {
        return false;
    }
    engine::Collider* first = hits.front();
    IAttackable* target = first->GetSceneObject().GetComponent<IAttackable>();
    // A target that refuses attacks leaves the bullet flying, to be tested again. A collider with
    // no `IAttackable` still stops it, without a blow.
    if (target != nullptr && !target->IsAttackable()) {
        return false;
    }
    if (target != nullptr) {
        target->OnAttacked(_Attack, PushDirection());
    }
    if (engine::Transform* visuals = _Visuals.Get()) {
        visuals->GetSceneObject().SetActive(false);
    }
    state = BulletState::Blasted;
    return true;
}

glm::vec3 BaseBullet::PushDirection() const {
    return travel;
}

} // namespace game
