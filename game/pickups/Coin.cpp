/*
 * Sends a coin back through the `OCPickables` singleton, not straight to its pool.
 */
#include "pickups/Coin.h"

#include "pickups/OCPickables.h"

namespace game {

void Coin::ReturnToPool() {
    OCPickables::Instance().ReturnParticle(GetSceneObject());
}

} // namespace game
