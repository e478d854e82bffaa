#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

namespace game {

/// The visuals of the hero's air-flow burst.
class AirFlowFX : public engine::Cloneable<AirFlowFX> {
public:
    std::vector<engine::Ref<engine::Animator>> _Animators;
    std::vector<engine::Ref<engine::ParticleSystem>> _ParticleSystems;

    /// Plays "Burst" on the first animator and the first particle system.
    void Play();
    /// Bursts played so far.
    int PlayCount() const { return playCount; }

    auto Refs() { return std::tie(_Animators, _ParticleSystems); }

private:
    int playCount = 0;
};

} // namespace game
