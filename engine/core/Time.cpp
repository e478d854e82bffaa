/*
 * Keeps the real, game and fixed clocks in one file-local Clock. BeginFrame advances real and game
 * time; RunFixedSteps then repeats NextFixedStepDue, EnterFixedStep, the step and LeaveFixedStep
 * until the fixed clock has caught up. While inFixedStep is set, DeltaTime and TimeSinceStart
 * answer with fixed-step values.
 */
#include "engine/core/Time.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double realTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

Clock clock;

// Game time is summed from float frame lengths; a step that is due up to this much early still runs.
constexpr double kStepTolerance = 1e-7;

} // namespace

float Time::DeltaTime() {
    return clock.inFixedStep ? clock.fixedDeltaTime : static_cast<float>(clock.deltaTime);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(clock.unscaledDeltaTime);
}
float Time::FixedDeltaTime() {
    return clock.fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails the comparison, is rejected too.
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeError("The fixed step must be longer than zero.", "seconds");
    }
    clock.fixedDeltaTime = seconds;
}

float Time::TimeScale() {
    return clock.timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw ArgumentOutOfRangeError("Time scale must be zero or positive.", "scale");
    }
    clock.timeScale = scale;
}

float Time::MaximumDeltaTime() {
    return clock.maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeError("The maximum frame time must be longer than zero.", "seconds");
    }
    clock.maximumDeltaTime = seconds;
}

double Time::TimeSinceStart() {
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}
double Time::RealtimeSinceStartup() {
    return clock.realTime;
}
double Time::FixedTime() {
    return clock.fixedTime;
}
std::int64_t Time::FrameCount() {
    return clock.frameCount;
}
std::int64_t Time::FixedStepCount() {
    return clock.fixedStepCount;
}
bool Time::InFixedStep() {
    return clock.inFixedStep;
}

double Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    clock.realTime += realSeconds;
    // The cap does not touch realTime: at scale 1 and the default limit, a 2 s stall adds 2 s
    // there but only 1/3 s to game time.
    clock.unscaledDeltaTime = std::min(realSeconds, static_cast<double>(clock.maximumDeltaTime));
    clock.deltaTime = clock.unscaledDeltaTime * clock.timeScale;
    clock.time += clock.deltaTime;
    ++clock.frameCount;
    return clock.deltaTime;
}

bool Time::NextFixedStepDue() {
    // From zero, a 0.05 s frame with 0.02 s steps runs two; a third would reach 0.06, so about
    // 0.01 s carries over. The scale is tested before each step, so a step that sets it to 0 ends
    // the loop.
    return clock.timeScale > 0.0f && clock.fixedTime + clock.fixedDeltaTime <= clock.time + kStepTolerance;
}

void Time::EnterFixedStep() {
    // Advanced before the step runs, so the first default step sees about 0.02, not 0.
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
}

void Time::LeaveFixedStep() {
    clock.inFixedStep = false;
    ++clock.fixedStepCount;
}

void Time::Reset() {
    clock = Clock{};
}

} // namespace engine
