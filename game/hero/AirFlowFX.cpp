/*
 * Counts each burst request, then starts the animation and the particles independently, so an
 * empty list or unset reference on one side doesn't stop the other.
 */
#include "hero/AirFlowFX.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void AirFlowFX::Play() {
    ++playCount;
    if (!_Animators.empty()) {
        if (engine::Animator* animator = _Animators.front().Get()) {
            animator->Play("Burst");
        }
    }
    if (!_ParticleSystems.empty()) {
        if (engine::ParticleSystem* particles = _ParticleSystems.front().Get()) {
            particles->Play();
        }
    }
}

} // namespace game
