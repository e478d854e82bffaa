#include "actors/IPausable.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"

#include <string>

namespace game {

void IPausable::SubscribePause(IPausable& pausable) {
    MessageBus& bus = MessageBus::Instance();
    IPausable* target = &pausable;
    bus.Subscribe<GamePause>(target, [target](const GamePause&, const std::string&) { target->OnFrozen(); });
    bus.Subscribe<GameResume>(target,
                              [target](const GameResume&, const std::string&) { target->OnDefrozen(); });
}

void IPausable::UnsubscribePause(IPausable& pausable) {
    MessageBus& bus = MessageBus::Instance();
    bus.Unsubscribe<GamePause>(&pausable);
    bus.Unsubscribe<GameResume>(&pausable);
}

} // namespace game
