/*
 * Passes each vibration through one check of the player's setting, so `Click` and `Strike` need
 * none of their own.
 */
#include "sound/Haptics.h"

#include "data/CommonDataCollection.h"
#include "sound/Vibration.h"

namespace game {

void Haptics::Vibrate(std::int64_t milliseconds) {
    if (CommonDataCollection::VibrationOn()) {
        Vibration::Vibrate(milliseconds);
    }
}

void Haptics::Click() {
    Vibrate(Vibration::WEAK);
}

void Haptics::Strike() {
    Vibrate(StrikeMilliseconds);
}

} // namespace game
