/*
 * Accumulates step time and fires once a step finds both the delay and the interval reached. The
 * overloads that take callbacks store their settings and then restart from zero, while the plain
 * switch-on keeps the counters. Each firing runs the stored callback before the matching event.
 */
#include "kit/Timer.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <limits>

namespace game {

void Timer::SwitchOn() {
    // Set along with the enabled state because `Start` applies this flag and would otherwise
    // disable the timer again.
    _AutoStart = true;
    SetEnabled(true);
}

void Timer::SwitchOn(float time, TimerCallback onComplete) {
    SwitchOn(time, 1, nullptr, std::move(onComplete));
}

void Timer::SwitchOn(float interval, std::int32_t repeatCount, TimerCallback onComplete) {
    SwitchOn(interval, repeatCount, nullptr, std::move(onComplete));
}

void Timer::SwitchOn(float interval, std::int32_t repeatCount, TimerCallback onInterval,
                     TimerCallback onComplete) {
    _Interval = interval;
    _RepeatCount = repeatCount;
    SwitchOn(std::move(onInterval), std::move(onComplete));
}

void Timer::SwitchOn(TimerCallback onInterval, TimerCallback onComplete) {
    onIntervalCall = std::move(onInterval);
    onCompleteCall = std::move(onComplete);
    Restart();
}

void Timer::SwitchOff() {
    _AutoStart = false;
    SetEnabled(false);
}

void Timer::Reset() {
    currentTime = 0.0f;
    currentCount = 0;
    lastTime = 0.0f;
    deltaTime = 0.0f;
}

void Timer::Restart() {
    Reset();
    SwitchOn();
}

void Timer::AddInterval(float dt) {
    currentTime += dt;
    if (currentTime < _Delay) {
        return;
    }
    // Measured from zero for the first firing, so with delay 2 and interval 1 it fires at about 2,
    // then 3.
    const float elapsed = currentTime - lastTime;
    if (elapsed < _Interval) {
        return;
    }
    // Overshoot is not carried over: with interval 1 and steps of 0.4 it fires near 1.2 and 2.4.
    lastTime = currentTime;
    deltaTime = elapsed;
    ++currentCount;
    if (_RepeatCount <= 0) {
        // Restarts the count before the next increment could overflow; the delay then applies
        // again.
        if (currentCount == std::numeric_limits<std::int32_t>::max()) {
            Reset();
        }
    } else if (currentCount >= _RepeatCount) {
        // Switched off before the handlers run, so a restart made inside one is not undone.
        _AutoStart = false;
        SetEnabled(false);
        // A copy: the callback may switch the timer on again with new callbacks.
        if (const TimerCallback call = onCompleteCall) {
            call(*this);
        }
        OnCompleteEvent.Invoke();
        // A completion handler that switched the timer on again keeps it.
        if (_AutoDestory && !Enabled()) {
            GetSceneObject().GetScene().Destroy(*this);
        }
        return;
    }
    if (const TimerCallback call = onIntervalCall) {
        call(*this);
    }
    OnIntervalEvent.Invoke();
}

void Timer::Start() {
    SetEnabled(_AutoStart);
}

void Timer::FixedUpdate() {
    if (Enabled()) {
        AddInterval(engine::Time::DeltaTime());
    }
}

} // namespace game
