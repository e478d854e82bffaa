#pragma once

#include "kit/Singleton.h"

#include <cstddef>
#include <vector>

namespace game {

class IPausable;

/// The game's one pause. `GamePause` begins it and `GameResume` ends it, whoever publishes them and however
/// often: the pausable parts freeze once as it begins and thaw once as it ends, so a second pause asked
/// for while paused changes nothing and the one resume that follows ends it.
class PauseState : public Singleton<PauseState> {
public:
    PauseState();
    ~PauseState() override;
    PauseState(const PauseState&) = delete;
    PauseState& operator=(const PauseState&) = delete;

    /// Whether the game stands paused.
    bool IsPaused() const { return paused; }
    /// Freezes and thaws `pausable` with the pause from now on; it freezes at once while the game is paused.
    void Add(IPausable& pausable);
    /// Ends that; one never added is ignored.
    void Remove(IPausable& pausable);

private:
    void Pause();
    void Resume();
    /// Calls `operation` on every pausable added before the call, in the order they were added; those
    /// removed meanwhile are passed over.
    void Each(void (IPausable::*operation)());

    std::vector<IPausable*> pausables;
    bool paused = false;
    // A removal while `Each` runs leaves a gap, closed once no call runs.
    int running = 0;
    bool hasGaps = false;
};

} // namespace game
