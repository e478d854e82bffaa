/*
 * Checks a shared service that slows game time for a while. A run scales both the clock and the
 * fixed step, waits in real time, then restores both and calls back; stopping early restores them
 * too. Every test builds its own host, as the service works on the engine's global time.
 */
#include "hero/SlowMotion.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr int FramesPerSecond = 45;

TEST(SlowMotion, HalvesTimeAndStepForARealDelayThenRestores) {
    engine::Host host;
    SlowMotion& slow = SlowMotion::Instance();
    EXPECT_TRUE(slow.IsScaled());
    int completed = 0;
    slow.RunFor(1.0f, 0.5f, [&] { ++completed; });
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // 0.02 * 0.5: the fixed step shrinks with the clock, so physics keeps its number of steps per
    // frame.
    EXPECT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
    // The delay ignores the slowdown: it ends on the 45th frame. Counted in scaled time it would
    // take 90.
    host.Step(FramesPerSecond - 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(completed, 0);
    host.Step(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(slow.IsScaled());
}

TEST(SlowMotion, StopRestoresOnlyWhenHeldAndForceStopAlways) {
    engine::Host host;
    SlowMotion& slow = SlowMotion::Instance();
    slow.RunFor(10.0f, 0.25f, nullptr);
    slow.Stop();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(slow.IsScaled());
    engine::Time::SetTimeScale(0.8f);
    slow.Stop(); // nothing held: the scale stays as set
    EXPECT_EQ(engine::Time::TimeScale(), 0.8f);
    // Nothing is held any more, yet this puts back the stored scale of 1 over the 0.8 set by hand.
    slow.ForceStop(); // restores the last stored values
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(SlowMotion, AStoppedClockKeepsAStepAndBadFactorsAreRefused) {
    engine::Host host;
    SlowMotion& slow = SlowMotion::Instance();
    // Scaling the step by 0 would leave a fixed step of zero length, so it stays at 0.02. The
    // delay still runs out, because it does not depend on the stopped clock.
    slow.RunFor(0.5f, 0.0f, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    host.Step(FramesPerSecond);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_THROW(slow.RunFor(1.0f, -0.5f, nullptr), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace game
