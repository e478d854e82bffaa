#pragma once

#include "kit/AttractionCurve.h"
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
class Collect3DAnim : public engine::Cloneable<Collect3DAnim> {
public:
    /// Flight state of one particle.
    struct ParticleLifetimeData {
        float EjectionLT = 0.0f;
        float AttractionLT = 0.0f;
        /// Angle on the ring or cone in degrees (0 for pick-ups).
        float AngleOffset = 0.0f;
        /// Last ejection progress, 0 to 1.
        float DampingProgress = 0.0f;
        /// Ejection direction and size.
        glm::vec3 SpeedVector{0.0f};
        /// Random target orientation (Euler degrees), or zero.
        glm::vec3 Rotation{0.0f};
        bool IsAttraction = false;
    };

    Collect3DPool _PoolType = Collect3DPool::Default;
    /// Carries the `IParticlePool<Collect3DAnimParticle>` component that hands out and takes back particles.
    engine::Ref<engine::SceneObject> _ParticlePool;
    /// Target point in `Fixed` mode.
    glm::vec3 _EndpointPosition{0.0f};
    /// Target in `Transform` mode; when none, the animator's own transform.
    engine::Ref<engine::Transform> _EndpointTransform;
    Collect3DEjectionMode _EjectionMode = Collect3DEjectionMode::Circle;
    /// Particles per ring or cone.
    std::int32_t _EjectionBulkNum = 5;
    float _EjectionSpeed = 0.1f;
    /// Per-axis scale of the ejection direction.
    glm::vec3 _EjectionVectorScale{1.0f};
    /// Seconds of the ejection phase.
    float _EjectionTime = 1.0f;
    /// How much of the ejection speed is lost by the end of the phase (0 none, 1 all).
    float _EjectionDamping = 0.0f;
    /// Constant drift during ejection, units per second.
    glm::vec3 _EjectionGravity{0.0f};
    /// How far cone directions lean along the animator's up axis.
    float _ConeHeight = 1.0f;
    Collect3DAttractionMode _AttractionMode = Collect3DAttractionMode::Transform;
    /// Units per second at full curve.
    float _AttractionSpeed = 1.0f;
    /// Seconds over which the curve runs from its start to its end.
    float _AttractionTime = 1.0f;
    /// Speed factor over normalised attraction time.
    AttractionCurve _AttractionCurve;
    bool _RandomRotation = false;
    /// Degrees per second.
    float _RotationSpeed = 10.0f;
    glm::vec3 _MaxRandomRotation{180.0f};
    glm::vec3 _MinRandomRotation{-180.0f};
    bool _RandomPosition = false;
    glm::vec3 _MaxRandomOffset{1.0f};
    glm::vec3 _MinRandomOffset{-1.0f};

    /// Ejection plus attraction time.
    float TotalTime() const { return _AttractionTime + _EjectionTime; }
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
    glm::vec3 RandomRotation() const;
    void Turn(engine::Transform& particle, const ParticleLifetimeData& data, float step) const;
    glm::vec3 TargetPoint() const;
    void Collect(std::int32_t id, engine::SceneObject* particle);

    std::map<std::int32_t, engine::Ref<engine::SceneObject>> particlesDict;
    std::map<std::int32_t, ParticleLifetimeData> particlesData;
    engine::Event<> onItemCollected;
};

} // namespace game
