#pragma once

#include <cstdint>

namespace engine {

/// Frame and game clocks of the running host. Game time is scaled by `TimeScale`; real time is not.
/// Inside a fixed step, `DeltaTime` is the fixed step length and `TimeSinceStart` the fixed clock.
/// In a headless run real time advances by the fixed frame time, so runs repeat exactly.
class Time {
public:
    /// Scaled seconds of the current frame (or the fixed step length inside a fixed step).
    static float DeltaTime();
    /// Unscaled seconds of the current frame.
    static float UnscaledDeltaTime();
    /// Length of a fixed step in seconds (default 0.02).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Multiplier from real to game time; 0 stops game time and fixed steps.
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Upper bound on one frame's unscaled time, so a stall does not unleash a burst of fixed steps.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    /// Scaled seconds since start (the fixed clock inside a fixed step).
    static double TimeSinceStart();
    /// Unscaled seconds since start.
    static double RealtimeSinceStartup();
    /// Scaled seconds of the fixed clock.
    static double FixedTime();
    /// Frames begun since start.
    static std::int64_t FrameCount();
    /// Fixed steps run since start.
    static std::int64_t FixedStepCount();
    /// Whether a fixed step is running now.
    static bool InFixedStep();

    /// Host side: a new frame of `realSeconds`; returns the scaled delta.
    static double BeginFrame(double realSeconds);
    /// Host side: runs the fixed steps the game clock owes; `step` is called once per step.
    template <typename Step> static void RunFixedSteps(Step step);
    /// Host side: back to the start state (scale 1, fixed step 0.02 s).
    static void Reset();

private:
    static bool NextFixedStepDue();
    static void EnterFixedStep();
    static void LeaveFixedStep();
};

template <typename Step> void Time::RunFixedSteps(Step step) {
    while (NextFixedStepDue()) {
        EnterFixedStep();
        step();
        LeaveFixedStep();
    }
}

} // namespace engine
