/*
 * Changes the global time scale for a stretch of real time and puts the stored values back. The
 * normal values must be captured before the scale changes, and `isScaled` marks that they are
 * held.
 */
#include "hero/SlowMotion.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"

#include <cmath>

namespace game {

void SlowMotion::Awake() {
    CheckScale();
}

void SlowMotion::CheckScale() {
    // Capturing again while time is slowed would store the slowed values as the normal ones.
    if (isScaled) {
        return;
    }
    oriTimeScale = engine::Time::TimeScale();
    oriFixedDeltaTime = engine::Time::FixedDeltaTime();
    isScaled = true;
}

void SlowMotion::RunFor(float delay, float factor, std::function<void()> onComplete) {
    // The negated comparison also refuses NaN, which fails every comparison.
    if (!(factor >= 0.0f) || !std::isfinite(factor)) {
        throw engine::ArgumentOutOfRangeError("The slow-down factor must be zero or positive.", "factor");
    }
    CheckScale();
    slowdownFactor = factor;
    engine::Time::SetTimeScale(factor);
    // With time stopped no physics step runs, and the host takes no step of length zero.
    if (factor > 0.0f) {
        // The step shrinks with the scale: a factor of 0.5 turns a step of 0.02 into 0.01, so
        // physics keeps its rate in real time.
        engine::Time::SetFixedDeltaTime(engine::Time::TimeScale() * oriFixedDeltaTime);
    }
    StartRoutine(DelayFunc(delay, std::move(onComplete)));
}

void SlowMotion::Stop() {
    if (isScaled) {
        ForceStop();
    }
}

void SlowMotion::ForceStop() {
    engine::Time::SetTimeScale(oriTimeScale);
    engine::Time::SetFixedDeltaTime(oriFixedDeltaTime);
    isScaled = false;
}

engine::Routine SlowMotion::DelayFunc(float delay, std::function<void()> func) {
    // Counted in real seconds, since a wait in scaled time would never end with a factor of 0.
    co_await engine::WaitForRealSeconds(delay);
    // Time is restored first, so the callback runs at normal speed and may itself start another
    // slow-down.
    ForceStop();
    if (func) {
        func();
    }
}

} // namespace game
