#pragma once

#include "pickups/Collect3DAnimParticle.h"

#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"

#include <cstdint>
#include <vector>

namespace game {

class Collect3DAnim;

/// A pickup lying on the ground: it lives `_Lifetime` seconds from its reset, then goes back to its pool
/// by itself; when picked it drops its collider, shows its trail and flies to the picker.
class Pickable : public Collect3DAnimParticle {
public:
    /// Kind of pickup; 101 is the coin.
    std::int32_t _PickableId = 0;
    /// Seconds it exists before it returns to its pool by itself (counting on in flight).
    float _Lifetime = 15.0f;
    /// Shown while it flies to the collector.
    engine::Ref<engine::TrailRenderer> _TrailEffect;
    /// The parts shown while it lies on the ground.
    std::vector<engine::Ref<engine::Transform>> _StaticVisuals;

    std::int32_t PickableId() const { return _PickableId; }

    /// Stops and clears the trail; a flight still under way ends without reaching its target.
    void OnObjectRecycle() override;
    /// Lifetime from zero, collider on, ground visuals shown.
    void OnObjectReset() override;
    /// Back to the pool it came from.
    virtual void ReturnToPool() = 0;
    /// Trail on, collider off (so the pick-up search does not find it again), ground visuals hidden, and
    /// `picker` takes it over.
    void PickMe(Collect3DAnim& picker);

    /// Seconds lived since the last reset.
    float LifetimeDelta() const { return ltDelta; }

    void Update() override;
    auto Refs() { return std::tie(_TrailEffect, _StaticVisuals); }
    /// Also drops `picker`: a clone is not anyone's flight.
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void ShowStaticVisuals(bool show) const;
    void EnableCollider(bool enable) const;

    float ltDelta = 0.0f;
    engine::Ref<Collect3DAnim> picker;
};

} // namespace game
