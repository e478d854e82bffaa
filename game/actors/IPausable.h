#pragma once

namespace game {

/// Something the game's pause freezes: its per-frame work, timers and cooldowns stand still.
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void OnFrozen() = 0;
    virtual void OnDefrozen() = 0;

    /// Makes `GamePause` call `OnFrozen` and `GameResume` call `OnDefrozen` of `pausable`.
    static void SubscribePause(IPausable& pausable);
    /// Ends that; a part that can be destroyed does so, since the bus outlives the scene.
    static void UnsubscribePause(IPausable& pausable);
};

} // namespace game
