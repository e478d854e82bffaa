#pragma once

#include <cstdint>

namespace game {

/// The game's vibrations, given only while the player's profile allows them.
class Haptics {
public:
    /// How long a strike on the hero rumbles: longer than a click, short enough that a burst of strikes
    /// stays a burst.
    static constexpr std::int64_t StrikeMilliseconds = 120;

    /// Vibrates for `milliseconds`.
    static void Vibrate(std::int64_t milliseconds);
    /// The short vibration of a click.
    static void Click();
    /// The rumble of a strike on the hero.
    static void Strike();
};

} // namespace game
