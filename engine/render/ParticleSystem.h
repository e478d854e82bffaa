#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// Emits and moves particles (drawn as camera-facing billboards). The simulation is plain CPU code that
/// runs each frame on scaled time, with a window or without, so game logic sees the same `IsPlaying`.
/// Particles are emitted at the transform's position within `ShapeRadius`, moving at `StartSpeed` in a
/// cone of `SpreadAngle` degrees around the transform's up (180: every direction), then live in world space.
/// `Play` emits `BurstCount` particles at once and `RateOverTime` per second while emission is on,
/// for `Duration` seconds (or forever when looping).
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    /// Starts (or restarts) a cycle of emission.
    void Play();
    /// Stops emitting; the particles already out live their life.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// Playing: started and not stopped, and emitting or with particles left.
    bool IsPlaying() const { return playing; }
    /// Emitting now: playing, emission on, within the cycle's duration.
    bool IsEmitting() const;
    /// Has live particles or is still emitting.
    bool IsAlive() const { return !particles.empty() || IsEmitting(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    /// Emission on or off (a playing system with emission off keeps moving its particles).
    bool EmissionEnabled() const { return emissionEnabled; }
    void SetEmissionEnabled(bool value) { emissionEnabled = value; }

    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    /// Seconds of one emission cycle.
    float Duration() const { return duration; }
    void SetDuration(float seconds);
    int BurstCount() const { return burstCount; }
    void SetBurstCount(int count);
    /// Particles per second while emitting.
    float RateOverTime() const { return rateOverTime; }
    void SetRateOverTime(float perSecond);
    float StartLifetime() const { return startLifetime; }
    void SetStartLifetime(float seconds);
    float StartSpeed() const { return startSpeed; }
    void SetStartSpeed(float value) { startSpeed = value; }
    /// Billboard size at birth and at death, in world units; it changes linearly in between.
    float StartSize() const { return startSize; }
    float EndSize() const { return endSize; }
    void SetSize(float atBirth, float atDeath);
    /// Colour at birth and at death; it changes linearly in between (alpha too).
    const glm::vec4& StartColor() const { return startColor; }
    const glm::vec4& EndColor() const { return endColor; }
    void SetColorOverLife(const glm::vec4& atBirth, const glm::vec4& atDeath);
    /// Downward acceleration in units per second squared.
    float Gravity() const { return gravity; }
    void SetGravity(float value) { gravity = value; }
    float SpreadAngle() const { return spreadAngle; }
    void SetSpreadAngle(float degrees) { spreadAngle = degrees; }
    float ShapeRadius() const { return shapeRadius; }
    void SetShapeRadius(float value) { shapeRadius = value; }
    /// Particles beyond this many are not emitted.
    int MaxParticles() const { return maxParticles; }
    void SetMaxParticles(int count);

    /// Colour and size of a particle at its age.
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    /// Advances the system by `seconds`: ages and moves particles, emits. The render scene calls it.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    void EmitOne();
    float NextUnit();

    std::vector<Particle> particles;
    float duration = 1.0f;
    float rateOverTime = 0.0f;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.3f;
    float endSize = 0.3f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;
    float spreadAngle = 180.0f;
    float shapeRadius = 0.0f;
    int burstCount = 0;
    int maxParticles = 256;
    bool loop = false;
    bool playOnAwake = false;
    bool emissionEnabled = true;
    bool playing = false;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;
    std::uint32_t randomState = 0;
    std::size_t sceneIndex = static_cast<std::size_t>(-1);
};

} // namespace engine
