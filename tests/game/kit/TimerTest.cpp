/*
 * Drives a Timer through fixed steps of known length and records the step at which each callback
 * runs. The fixture makes one host, object and timer per test; SwitchOn starts the schedule, and
 * host.Step then lets half a second pass per frame, so 2 s falls on step 4. Interval firings and
 * the final completion have separate callbacks and events. A repeat count of 0 means the timer has
 * no end.
 */
#include "kit/Timer.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace game {
namespace {

// One fixed step of 0.5 s per frame, so step numbers read as in the timer's schedule.
class TimerTest : public testing::Test {
protected:
    TimerTest() {
        // The limit on a frame's time has to leave room for the 0.5 s frames used here.
        engine::Time::SetMaximumDeltaTime(1.0f);
        engine::Time::SetFixedDeltaTime(0.5f);
    }

    // The number of the running fixed step, counted from 1.
    std::int64_t Step() const { return engine::Time::FixedStepCount() + 1; }

    // The order of these members matters: the object is made in the host's scene and the timer on
    // that object. The constructor body changes the time settings after all three exist.
    engine::Host host{engine::HostOptions{.frameTime = 0.5}};
    engine::SceneObject& object = host.GetScene().CreateObject("timer");
    Timer& timer = object.AddComponent<Timer>();
};

TEST_F(TimerTest, OneFiringAfterTwoSecondsComesAtTheFourthHalfSecondStep) {
    std::vector<std::int64_t> fired;
    timer.SwitchOn(2.0f, [&](Timer&) { fired.push_back(Step()); });
    host.Step(10);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{4}));
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(timer._AutoStart);
}

TEST_F(TimerTest, RepeatCountGivesIntervalFiringsThenOneCompletion) {
    std::vector<std::int64_t> intervals, completions;
    int intervalEvents = 0, completeEvents = 0;
    timer.OnIntervalEvent.Add([&] { ++intervalEvents; });
    timer.OnCompleteEvent.Add([&] { ++completeEvents; });
    timer.SwitchOn(
        1.0f, 3, [&](Timer&) { intervals.push_back(Step()); },
        [&](Timer&) { completions.push_back(Step()); });
    host.Step(20);
    // Two steps make one interval. The third firing, at step 6, is the completion and does not
    // also count as an interval.
    EXPECT_EQ(intervals, (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(completions, (std::vector<std::int64_t>{6}));
    EXPECT_EQ(intervalEvents, 2);
    EXPECT_EQ(completeEvents, 1);
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 1.0f);
}

TEST_F(TimerTest, DelayHoldsTheFirstFiringThenTheIntervalRules) {
    std::vector<std::int64_t> fired;
    timer._Delay = 5.0f;
    timer._Interval = 1.0f;
    timer._RepeatCount = 0;
    timer.SwitchOn([&](Timer&) { fired.push_back(Step()); }, nullptr);
    host.Step(15);
    // The first firing comes at 5 s, which is step 10, and not at delay plus interval, which would
    // be step 12.
    EXPECT_EQ(fired, (std::vector<std::int64_t>{10, 12, 14}));
}

TEST_F(TimerTest, AutoDestroyIsKeptOffByACompletionThatSwitchesOnAgain) {
    int completions = 0;
    timer._AutoDestory = true;
    timer.SwitchOn(1.0f, [&](Timer& t) {
        if (++completions == 1) {
            t.SwitchOn();
        }
    });
    host.Step(2);
    EXPECT_EQ(completions, 1);
    // This check comes first and ends the test on failure, because `timer` would dangle if the
    // component had been removed.
    ASSERT_EQ(object.GetComponent<Timer>(), &timer);
    EXPECT_TRUE(timer.Enabled());
    host.Step(2);
    EXPECT_EQ(completions, 2);
    // The second completion does not switch the timer on again, so the component is removed. From
    // here on `timer` must not be used.
    EXPECT_EQ(object.GetComponent<Timer>(), nullptr);
    EXPECT_EQ(host.GetScene().Find("timer"), &object); // the object stays
}

TEST_F(TimerTest, SwitchOffKeepsTheCountersAndRestartStartsFromZero) {
    std::vector<std::int64_t> fired;
    timer._Interval = 1.0f;
    timer.SwitchOn(
        1.0f, 0, [&](Timer&) { fired.push_back(Step()); }, nullptr);
    host.Step(3); // fires at 2, counted 1.5 s
    timer.SwitchOff();
    host.Step(4);
    timer.SwitchOn(); // goes on from 1.5 s
    host.Step(1);
    // Steps 4 to 7 pass while the timer is off. Step 8 brings the count from 1.5 s to 2 s, where
    // the second firing is due.
    EXPECT_EQ(fired, (std::vector<std::int64_t>{2, 8}));
    timer.Restart();
    host.Step(2);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{2, 8, 10}));
}

TEST_F(TimerTest, FirstFrameFollowsAutoStart) {
    int fired = 0;
    timer.OnCompleteEvent.Add([&] { ++fired; });
    Timer& autoTimer = host.GetScene().CreateObject("auto").AddComponent<Timer>();
    // Setting this after the component is added is still in time, as long as no frame has run.
    autoTimer._AutoStart = true;
    autoTimer.OnCompleteEvent.Add([&] { fired += 10; });
    host.Step(4);
    EXPECT_FALSE(timer.Enabled());
    // The two timers add 1 and 10, so the sum tells which of them completed and how often.
    EXPECT_EQ(fired, 10);
}

TEST_F(TimerTest, TimeScaleZeroCountsNothing) {
    int fired = 0;
    timer.SwitchOn(0.5f, [&](Timer&) { ++fired; });
    engine::Time::SetTimeScale(0.0f);
    host.Step(100);
    EXPECT_EQ(fired, 0);
    engine::Time::SetTimeScale(1.0f);
    host.Step(1);
    // The first step with time running completes the 0.5 s; the hundred frozen frames added
    // nothing.
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ALongStepFiresOnceAndCarriesNothingOver) {
    int fired = 0;
    timer.SwitchOn(
        1.0f, 0, [&](Timer&) { ++fired; }, nullptr);
    timer.AddInterval(5.0f);
    EXPECT_EQ(fired, 1);
    // Had the 4 s beyond the interval been kept, this call would fire again.
    timer.AddInterval(0.5f);
    EXPECT_EQ(fired, 1);
    // DeltaTime holds the time counted up to the last firing, so the later 0.5 s does not show in
    // it.
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 5.0f);
}

// Starts near the end of the firing count; nothing else gets there in a test's time.
class NearlyWrappedTimer : public engine::Cloneable<NearlyWrappedTimer, Timer> {
public:
    void SetCount(std::int32_t count) { currentCount = count; }
    std::int32_t Count() const { return currentCount; }
};

TEST_F(TimerTest, EndlessTimerWrapsItsCountersAndStillCallsTheIntervalCallback) {
    auto& endless = host.GetScene().CreateObject("endless").AddComponent<NearlyWrappedTimer>();
    std::vector<std::int32_t> counts;
    endless.SwitchOn(
        0.5f, 0, [&](Timer&) { counts.push_back(endless.Count()); }, nullptr);
    endless.SetCount(std::numeric_limits<std::int32_t>::max() - 2);
    host.Step(3);
    // From max - 2 the firings give max - 1, then 0 in place of max, then 1, so the signed counter
    // never overflows.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max() - 1, 0, 1}));
    EXPECT_TRUE(endless.Enabled());
}

} // namespace
} // namespace game
