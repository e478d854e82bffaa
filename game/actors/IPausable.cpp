/*
 * Forwards pause subscriptions to the `PauseState` singleton, so a pausable part needs only
 * `IPausable`.
 */
#include "actors/IPausable.h"

#include "actors/PauseState.h"

namespace game {

void IPausable::SubscribePause(IPausable& pausable) {
    PauseState::Instance().Add(pausable);
}

void IPausable::UnsubscribePause(IPausable& pausable) {
    PauseState::Instance().Remove(pausable);
}

} // namespace game
