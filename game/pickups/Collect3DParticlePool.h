#pragma once

#include "kit/IParticlePool.h"
#include "kit/ObjectPool.h"
#include "pickups/Collect3DAnimParticle.h"

namespace game {

/// A pool of plain particles for the ring and cone modes of `Collect3DAnim`.
class Collect3DParticlePool : public ObjectPool<Collect3DAnimParticle>,
                              public IParticlePool<Collect3DAnimParticle> {
public:
    /// An idle or new particle, activated and reset.
    engine::SceneObject* GetParticle() override { return &GetOne(); }
    /// Takes the particle back.
    void ReturnParticle(engine::SceneObject& go) override { ReturnOne(go); }
};

} // namespace game
