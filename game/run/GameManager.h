#pragma once

#include "kit/SceneSingleton.h"
#include "kit/Timer.h"

#include "engine/core/Ref.h"

namespace game {

/// Brings the application up: display and power settings at creation, then at the first frame the music
/// volume, the loading window, the SDKs, the orientation, the finger-down hook, the tween capacity and
/// the timer. Going to the background and quitting record the moment in the profile. Esc and the gamepad's
/// Start open and close the pause panel during a run; going to the background opens it too.
class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr int TargetFrameRate = 45;
    static constexpr int TweenCapacity = 2000;
    static constexpr int SequenceCapacity = 2000;

    /// Set with the scene object; switched on at the first frame.
    engine::Ref<Timer> _Timer;

    void InitSDK();
    /// Each interval of `_Timer`; nothing to do yet.
    void OnTimerUpdate(Timer& timer);
    /// Each finger (or mouse button) going down anywhere; nothing to do yet.
    void OnUserAction(int fingerId);

    /// Finger-down events seen, for tests.
    int UserActions() const { return userActions; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void RecordOfflineMoment();

    int userActions = 0;
    bool mouseWasDown = false;
};

} // namespace game
