#pragma once

namespace engine {
class SceneObject;
}

namespace game {

/// A pool of particle objects for collect animations.
template <typename T> class IParticlePool {
public:
    virtual ~IParticlePool() = default;
    /// Hands out one particle object, or null when this pool makes none.
    virtual engine::SceneObject* GetParticle() = 0;
    /// Takes a particle object back.
    virtual void ReturnParticle(engine::SceneObject& go) = 0;
};

} // namespace game
