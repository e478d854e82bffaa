#pragma once

namespace game {

/// Something the game's pause freezes: its per-frame work, timers and cooldowns stand still.
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void OnFrozen() = 0;
    virtual void OnDefrozen() = 0;
};

} // namespace game
