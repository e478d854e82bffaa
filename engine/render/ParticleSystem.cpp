/*
 * Simulates an emitter and its particles. Enabling adds the system to the render scene and may
 * start it; each Simulate call then ages and moves the living particles, drops the expired ones
 * and emits new ones while the cycle runs. Bursts, the steady rate and direct calls all pass
 * through Emit, which enforces the particle limit. Speed and lifetime are fixed at a particle's
 * birth, while size, colour and gravity are read as it lives, so changing those affects particles
 * already in flight.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// Written as a negated comparison so that NaN is rejected as well.
void RequireNonNegative(float value, const char* what, const char* parameter) {
    if (!(value >= 0.0f)) {
        throw ArgumentOutOfRangeError(std::string("A particle system's ") + what + " cannot be negative.",
                                      parameter);
    }
}

} // namespace

// Copies settings only; particles, cycle time and random state stay with the source. A new setting
// must be added to this list or clones will lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other), duration(other.duration), rateOverTime(other.rateOverTime),
      startLifetime(other.startLifetime), startSpeed(other.startSpeed), startSize(other.startSize),
      endSize(other.endSize), startColor(other.startColor), endColor(other.endColor), gravity(other.gravity),
      spreadAngle(other.spreadAngle), shapeRadius(other.shapeRadius), burstCount(other.burstCount),
      maxParticles(other.maxParticles), loop(other.loop), playOnAwake(other.playOnAwake),
      emissionEnabled(other.emissionEnabled) {}

// Restarts the cycle and fires the burst at once, but keeps particles still alive from an earlier
// run.
void ParticleSystem::Play() {
    // Seeded only once, so playing again continues the sequence instead of repeating the same
    // burst.
    if (randomState == 0) {
        // Each system draws from its own sequence, so effects never shift the game's random draws.
        randomState = 0x9E3779B9u ^ (static_cast<std::uint32_t>(InstanceId()) * 2654435761u);
        // Xorshift turns zero into zero, so every draw would be 0.
        if (randomState == 0) {
            randomState = 1;
        }
    }
    playing = true;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
    if (emissionEnabled) {
        Emit(burstCount);
    }
}

// Only ends emission: living particles go on in Simulate until they expire.
void ParticleSystem::Stop() {
    playing = false;
}

void ParticleSystem::Clear() {
    particles.clear();
}

// Works whether or not the system is playing. Particles beyond the limit are dropped, not queued.
void ParticleSystem::Emit(int count) {
    if (randomState == 0) {
        randomState = 0x9E3779B9u ^ (static_cast<std::uint32_t>(InstanceId()) * 2654435761u);
    }
    particles.reserve(static_cast<std::size_t>(maxParticles));
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        EmitOne();
    }
}

bool ParticleSystem::IsEmitting() const {
    return playing && emissionEnabled && (loop || cycleTime < duration);
}

void ParticleSystem::SetDuration(float seconds) {
    RequireNonNegative(seconds, "duration", "seconds");
    duration = seconds;
}

void ParticleSystem::SetBurstCount(int count) {
    RequireNonNegative(static_cast<float>(count), "burst count", "count");
    burstCount = count;
}

void ParticleSystem::SetRateOverTime(float perSecond) {
    RequireNonNegative(perSecond, "rate", "perSecond");
    rateOverTime = perSecond;
}

// Zero is refused because ColorOf and SizeOf divide by the lifetime.
void ParticleSystem::SetStartLifetime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeError("A particle's lifetime must be positive.", "seconds");
    }
    startLifetime = seconds;
}

void ParticleSystem::SetSize(float atBirth, float atDeath) {
    RequireNonNegative(atBirth, "size", "atBirth");
    RequireNonNegative(atDeath, "size", "atDeath");
    startSize = atBirth;
    endSize = atDeath;
}

void ParticleSystem::SetColorOverLife(const glm::vec4& atBirth, const glm::vec4& atDeath) {
    startColor = atBirth;
    endColor = atDeath;
}

void ParticleSystem::SetMaxParticles(int count) {
    RequireNonNegative(static_cast<float>(count), "particle limit", "count");
    maxParticles = count;
    if (static_cast<int>(particles.size()) > maxParticles) {
        // Cuts the newest particles, since emission appends and expiry keeps the order.
        particles.resize(static_cast<std::size_t>(maxParticles));
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * t;
}

// From size 1 to 0 over 2 seconds, a particle aged 0.5 has t = 0.25 and size 0.75.
float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    const glm::vec3 fall(0.0f, -gravity * seconds, 0.0f);
    // Moves the old particles before any emission, so new ones start at age 0 in their birth
    // place. Velocity changes first and then moves the particle: gravity 10 and a step of 0.1 take
    // a resting one to speed -1 and 0.1 down.
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity += fall;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (playing) {
        if (IsEmitting() && rateOverTime > 0.0f) {
            // A one-shot system emits only for the part of the step inside its duration.
            const float active = loop ? seconds : std::min(seconds, duration - cycleTime);
            // Carries the fraction over: 30 per second at steps of 1/60 adds 0.5, so a particle
            // appears every second step.
            emitDebt += active * rateOverTime;
            const int count = static_cast<int>(emitDebt);
            emitDebt -= static_cast<float>(count);
            Emit(count);
        }
        cycleTime += seconds;
        if (loop && duration > 0.0f && cycleTime >= duration) {
            // Keeps the overshoot so the rhythm does not drift. A step across several cycles still
            // fires one burst: time 3.5 with duration 1 becomes 0.5.
            cycleTime = std::fmod(cycleTime, duration);
            if (emissionEnabled) {
                Emit(burstCount);
            }
        }
        // A one-shot system counts as playing until its last particle is gone.
        if (!loop && cycleTime >= duration && particles.empty()) {
            playing = false;
        }
    }
}

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, and private to this system.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The 24 bits left fit a float exactly, so the result stays below 1.
    return static_cast<float>(randomState >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
    const Transform& transform = GetTransform();
    // A direction in the cone around the local up: uniform over the cap's area.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Spread 0 gives cosMax = 1 and only the up direction; 180 gives -1 and the whole sphere.
    const float cosTheta = 1.0f - NextUnit() * (1.0f - cosMax);
    // Rounding could push the difference just below zero, and its root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = NextUnit() * glm::two_pi<float>();
    const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    const glm::vec3 direction = transform.TransformDirection(local);
    Particle particle;
    // The offset follows the flight direction, so particles start within the radius and move
    // outwards.
    particle.position = transform.Position() + direction * (shapeRadius * NextUnit());
    particle.velocity = direction * startSpeed;
    particle.lifetime = startLifetime;
    particles.push_back(particle);
}

void ParticleSystem::OnEnable() {
    RenderScene::Of(Host::Current()).Add(*this);
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    playing = false;
    particles.clear();
    // Disabling can happen with no current host, and then there is no scene to leave.
    if (Host* host = Host::TryCurrent()) {
        RenderScene::Of(*host).Remove(*this);
    }
}

} // namespace engine
