/*
 * Hands a coin back through the scene's pickup singleton.
 */
#include "balloons/Coin.h"

#include "balloons/OCPickables.h"

namespace game {

void Coin::ReturnToPool() {
    OCPickables::Instance().ReturnParticle(GetSceneObject());
}

} // namespace game
