#pragma once

#include <cstdint>

namespace game {

/// The game's vibrations, given only while the player's profile allows them.
class Haptics {
public:
    /// Vibrates for `milliseconds`.
    static void Vibrate(std::int64_t milliseconds);
    /// The short vibration of a click.
    static void Click();
};

} // namespace game
