#pragma once

#include "kit/CollectFlight.h"
#include "kit/IParticlePool.h"
#include "pickups/Collect3DAnimParticle.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <glm/vec3.hpp>

namespace game {

/// How a `Collect3DAnim` starts its particles.
enum class Collect3DEjectionMode : std::int32_t { Circle = 0, Cone = 1, PickUp = 2 };
/// What the particles fly to: `_EndpointPosition` or a transform's position.
enum class Collect3DAttractionMode : std::int32_t { Fixed = 0, Transform = 1 };
/// Kept with the settings; particles always come from the pool on `_ParticlePool`.
enum class Collect3DPool : std::int32_t { Default = 0, Custom = 1 };

/// Flies scene objects to a target in two phases: first thrown out (ejection), then pulled in
/// (attraction) until they arrive, go back to the particle pool and raise the collect event. In pick-up
/// mode it takes over pickables; in ring and cone modes it spawns particles from the pool. The flights
/// advance in the host's fixed steps; at most one particle arrives per step.
class Collect3DAnim : public engine::Cloneable<Collect3DAnim>, public CollectFlight<glm::vec3> {
public:
    Collect3DAnim() : CollectFlight(0.1f) {}

    Collect3DPool _PoolType = Collect3DPool::Default;
    /// Carries the `IParticlePool<Collect3DAnimParticle>` component that hands out and takes back particles.
    engine::Ref<engine::SceneObject> _ParticlePool;
    /// Target point in `Fixed` mode.
    glm::vec3 _EndpointPosition{0.0f};
    /// Target in `Transform` mode; when none, the animator's own transform.
    engine::Ref<engine::Transform> _EndpointTransform;
    Collect3DEjectionMode _EjectionMode = Collect3DEjectionMode::Circle;
    /// How far cone directions lean along the animator's up axis.
    float _ConeHeight = 1.0f;
    Collect3DAttractionMode _AttractionMode = Collect3DAttractionMode::Transform;

    /// Whether any particle is flying.
    bool IsPlaying() const { return !particlesDict.empty(); }

    /// Pick-up mode: takes `pickable` over (once; a second call while it flies is ignored). Other modes:
    /// nothing.
    void Play(engine::SceneObject& pickable);
    /// Ring or cone mode: spawns `_EjectionBulkNum` particles. Pick-up mode: nothing.
    void Play();
    /// Flies to `position` from now on; `num` > 0 replaces `_EjectionBulkNum`; then `Play()`.
    void PlayAt(const glm::vec3& position, std::int32_t num);
    /// Flies to `trans` from now on; `num` > 0 replaces `_EjectionBulkNum`; then `Play()`.
    void PlayAt(engine::Transform& trans, std::int32_t num);
    /// Makes `callback` the only listener of the collect event.
    Collect3DAnim& OnItemAdded(std::function<void()> callback);
    /// Hands every flying particle back to the pool and forgets it, without the collect event.
    void Clear();
    /// `Clear()`, then a ring (`Circle` mode) or a cone (any other mode).
    void Preview();
    /// The pool component on `_ParticlePool`, or null.
    IParticlePool<Collect3DAnimParticle>* GetPool() const;
    /// A particle from the pool at the animator's position with no rotation, or null when it hands out none.
    engine::SceneObject* GetRawParticle();
    /// Ends the flight of `particle` where it is, without returning it or raising the collect event.
    void Forget(const engine::SceneObject& particle);

    /// Flight states by instance id, for whoever watches the flights.
    const std::map<std::int32_t, ParticleLifetimeData>& ParticlesData() const { return particlesData; }

    void FixedUpdate() override;
    /// A clone carries the settings only: no flights, no listeners.
    std::unique_ptr<engine::Component> Clone() const override;
    auto Refs() { return std::tie(_ParticlePool, _EndpointTransform); }

private:
    void GeneratePickUp(engine::SceneObject& pickable);
    void GenerateCircleParticles();
    void GenerateConeParticles();
    void GenerateRing(bool cone);
    glm::vec3 TargetPoint() const;
    void Collect(std::int32_t id, engine::SceneObject* particle);

    std::map<std::int32_t, engine::Ref<engine::SceneObject>> particlesDict;
    std::map<std::int32_t, ParticleLifetimeData> particlesData;
    engine::Event<> onItemCollected;
};

} // namespace game
