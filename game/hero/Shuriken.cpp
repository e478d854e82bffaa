/*
 * Checks a moving shuriken for a hit once per frame and returns it to its pool on the first one,
 * while a separate late step turns only its visuals; a pause stops both.
 */
#include "hero/Shuriken.h"

#include "hero/OCBullet.h"
#include "kit/VectorMath.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void Shuriken::Update() {
    if (isFrozen || state != BulletState::Moving) {
        return;
    }
    if (TestHit()) {
        OCBullet::Instance().OPShuriken().ReturnOne(GetSceneObject());
    }
}

void Shuriken::LateUpdate() {
    if (isFrozen) {
        return;
    }
    engine::Transform* visuals = _Visuals.Get();
    if (visuals == nullptr) {
        return;
    }
    glm::vec3 angles = visuals->LocalEulerAngles();
    // Restarting at 0 past a full turn keeps the stored angle bounded.
    const float current = angles.y > 360.0f ? 0.0f : angles.y;
    angles.y = current + engine::Time::FixedDeltaTime() * _Speed;
    visuals->SetLocalEulerAngles(angles);
}

glm::vec3 Shuriken::PushDirection() const {
    // `EmitShuriken` makes the ring's anchor the parent; a shuriken without a parent has no centre
    // to be pushed from and uses the base direction.
    const engine::Transform* centre = GetTransform().Parent();
    if (centre == nullptr) {
        return BaseBullet::PushDirection();
    }
    return VectorMath::Normalized(VectorMath::Flat(GetTransform().Position() - centre->Position()));
}

} // namespace game
