/*
 * Ages a launched dagger, tests it for hits and hands it back to its pool in Update, then flies it
 * in LateUpdate.
 */
#include "hero/Dagger.h"

#include "hero/OCBullet.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void Dagger::Update() {
    if (isFrozen) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (state != BulletState::Static) {
        aliveTimer += dt;
        // Counted after a hit too, so the earlier of the two limits wins. Returning here keeps the
        // dagger from being handed back twice in one frame.
        if (aliveTimer >= _MaxAlivePeriod) {
            ReturnToPool();
            return;
        }
    }
    if (state == BulletState::Moving) {
        TestHit();
    }
    if (state == BulletState::Blasted) {
        deathTimer += dt;
        if (deathTimer >= _DeathPeriod) {
            ReturnToPool();
        }
    }
}

void Dagger::LateUpdate() {
    if (isFrozen || state != BulletState::Moving) {
        return;
    }
    engine::Transform& transform = GetTransform();
    // `moveVector` is a destination, not a direction; MoveTowards stops there without
    // overshooting.
    transform.SetPosition(
        engine::MoveTowards(transform.Position(), moveVector, _Speed * engine::Time::DeltaTime()));
}

void Dagger::ReturnToPool() {
    OCBullet::Instance().OPDagger().ReturnOne(GetSceneObject());
}

} // namespace game
