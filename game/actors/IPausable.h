#pragma once

namespace game {

/// Something the game's pause freezes: its per-frame work, timers and cooldowns stand still.
class IPausable {
public:
    virtual ~IPausable() = default;
    /// The pause begins.
    virtual void OnFrozen() = 0;
    /// The pause ends.
    virtual void OnDefrozen() = 0;

    /// Ties `pausable` to the game's one pause (`PauseState`, switched by `GamePause` and `GameResume`): it
    /// freezes as the pause begins, at once if the game is paused already, and thaws as it ends.
    static void SubscribePause(IPausable& pausable);
    /// Ends that; a part that can be destroyed does so, since the pause outlives the scene.
    static void UnsubscribePause(IPausable& pausable);
};

} // namespace game
