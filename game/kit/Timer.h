#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>

namespace game {

class Timer;

/// Code callback of a timer firing; gets the firing timer.
using TimerCallback = std::function<void(Timer&)>;

/// Counts time in the host's fixed steps and fires at a fixed interval, a given number of times or
/// without end, after an optional delay. Runs while the component is enabled.
class Timer : public engine::Cloneable<Timer> {
public:
    /// No firing before this much time has been counted.
    float _Delay = 0.0f;
    /// Minimum time between two firings.
    float _Interval = 1.0f;
    /// Number of firings; 0 or less means without end.
    std::int32_t _RepeatCount = 1;
    /// Whether the timer runs from its first frame.
    bool _AutoStart = false;
    /// Destroy this component after its last firing.
    bool _AutoDestory = false;
    /// Fired on each firing but the last.
    engine::Event<> OnIntervalEvent;
    /// Fired on the last firing.
    engine::Event<> OnCompleteEvent;

    /// Time between the last two firings.
    float DeltaTime() const { return deltaTime; }

    /// Runs on from where it stopped.
    void SwitchOn();
    /// One firing after `time`.
    void SwitchOn(float time, TimerCallback onComplete);
    /// `repeatCount` firings `interval` apart, the last one calling `onComplete`.
    void SwitchOn(float interval, std::int32_t repeatCount, TimerCallback onComplete);
    /// Sets interval, repeat count and both callbacks, and starts from zero.
    void SwitchOn(float interval, std::int32_t repeatCount, TimerCallback onInterval,
                  TimerCallback onComplete);
    /// Sets both callbacks and starts from zero with the current interval, count and delay.
    void SwitchOn(TimerCallback onInterval, TimerCallback onComplete);
    /// Stops; the counters stay.
    void SwitchOff();
    /// Sets the counters to zero; running or not is unchanged.
    void Reset();
    /// Starts again from zero.
    void Restart();
    /// Counts `dt` seconds and fires when due: at most once per call.
    void AddInterval(float dt);

    void Start() override;
    void FixedUpdate() override;

protected:
    float currentTime = 0.0f;
    std::int32_t currentCount = 0;
    float lastTime = 0.0f;
    float deltaTime = 0.0f;
    TimerCallback onIntervalCall;
    TimerCallback onCompleteCall;
};

} // namespace game
