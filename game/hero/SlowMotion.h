#pragma once

#include "engine/routine/Routine.h"
#include "kit/SceneSingleton.h"

#include <functional>

namespace game {

/// Slows the whole game for a while: lowers the host's time scale (and the physics step with it) for a
/// number of real seconds, then restores both.
class SlowMotion : public SceneSingleton<SlowMotion> {
public:
    /// Whether values to restore are held (already so right after creation).
    bool IsScaled() const { return isScaled; }
    /// Unless held already, stores the time scale and physics step length to restore.
    void CheckScale();
    /// Slows time to `factor` (0 or more) for `delay` real seconds, then restores it and calls `onComplete`.
    void RunFor(float delay, float factor, std::function<void()> onComplete);
    /// Restores time if values to restore are held.
    void Stop();
    /// Restores the stored time scale and step length, whatever `IsScaled` says.
    void ForceStop();
    /// Waits `delay` real seconds, then restores time and calls `func`.
    engine::Routine DelayFunc(float delay, std::function<void()> func);

    void Awake() override;

private:
    float oriTimeScale = 1.0f;
    float oriFixedDeltaTime = 0.02f;
    bool isScaled = false;
    float slowdownFactor = 1.0f;
};

} // namespace game
