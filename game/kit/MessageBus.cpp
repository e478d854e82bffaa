/*
 * Lends each nested delivery its own receiver buffer, taken and released in last-in, first-out
 * order.
 */
#include "kit/MessageBus.h"

namespace game {

MessageBus::Receivers& MessageBus::AcquireScratch() {
    if (depth == scratch.size()) {
        // Held by pointer, so growing `scratch` leaves the outer deliveries' references valid.
        scratch.push_back(std::make_unique<Receivers>());
    }
    Receivers& receivers = *scratch[depth++];
    receivers.clear();
    return receivers;
}

void MessageBus::ReleaseScratch() {
    --depth;
}

} // namespace game
