#include "pickups/Pickable.h"

#include "pickups/Collect3DAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"

namespace game {

void Pickable::OnObjectRecycle() {
    if (engine::TrailRenderer* trail = _TrailEffect.Get()) {
        trail->SetEmitting(false);
        trail->Clear();
    }
    // A coin whose lifetime ran out in flight must not arrive later, nor be flown as someone else.
    if (Collect3DAnim* flying = picker.Get()) {
        flying->Forget(GetSceneObject());
    }
    picker.Reset();
}

void Pickable::OnObjectReset() {
    ltDelta = 0.0f;
    EnableCollider(true);
    ShowStaticVisuals(true);
}

void Pickable::PickMe(Collect3DAnim& picker) {
    if (engine::TrailRenderer* trail = _TrailEffect.Get()) {
        trail->SetEmitting(true);
    }
    EnableCollider(false);
    ShowStaticVisuals(false);
    this->picker = &picker;
    picker.Play(GetSceneObject());
}

void Pickable::Update() {
    ltDelta += engine::Time::DeltaTime();
    if (ltDelta >= _Lifetime) {
        ReturnToPool();
    }
}

void Pickable::RemapRefs(const engine::CloneMap& map) {
    Collect3DAnimParticle::RemapRefs(map);
    // Not in Refs(): a picker outside the cloned tree would stay.
    picker.Reset();
}

void Pickable::ShowStaticVisuals(bool show) const {
    for (const engine::Ref<engine::Transform>& visual : _StaticVisuals) {
        if (engine::Transform* transform = visual.Get()) {
            transform->GetSceneObject().SetActive(show);
        }
    }
}

void Pickable::EnableCollider(bool enable) const {
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(enable);
    }
}

} // namespace game
