/*
 * Checks when coroutine routines run within a frame and what ends them. A component starts a
 * routine, which runs at once up to its first wait; the host then resumes it as frames go by,
 * until it finishes, throws, is stopped or loses its object. Tests step whole frames and compare
 * counters that the routines raise, along with the host's number of active routines. The counters
 * are locals or members passed by reference, so they have to outlive the routines that use them.
 */
#include "support/LogCapture.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Has no behaviour of its own; it gives the tests a component on which to start routines.
class Runner : public Component {};

class RoutineTest : public testing::Test {
protected:
    Host host;
    // Initialised from host, so it has to be declared after it.
    Runner& runner = host.GetScene().CreateObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOnePerFrame) {
    int steps = 0;
    // The counter is a parameter and not a capture. The closure is a temporary that is gone after
    // this statement, while a coroutine keeps its parameters in its own frame; a captured
    // reference would be read through a dead closure after the first wait.
    runner.StartRoutine([](int& n) -> Routine {
        ++n;
        co_await WaitForFrame();
        ++n;
        co_await WaitForFrame();
        ++n;
    }(steps));
    EXPECT_EQ(steps, 1);
    host.Frame();
    EXPECT_EQ(steps, 2);
    host.Frame();
    EXPECT_EQ(steps, 3);
    // The third step ran off the end of the coroutine, so it no longer counts as active.
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    // Starting from -1 tells a routine that never resumed from one that resumed on a counted
    // frame.
    std::int64_t gameFrame = -1, realFrame = -1;
    Time::SetTimeScale(0.5f);
    runner.StartRoutine([](std::int64_t& frame) -> Routine {
        co_await WaitForSeconds(1.0);
        frame = Time::FrameCount();
    }(gameFrame));
    runner.StartRoutine([](std::int64_t& frame) -> Routine {
        co_await WaitForRealSeconds(1.0);
        frame = Time::FrameCount();
    }(realFrame));
    host.Step(100);
    // A frame lasts 1/45 s, so one real second ends on frame 45. At half speed a game second takes
    // two real ones and ends on frame 90.
    EXPECT_EQ(realFrame, 45);
    EXPECT_EQ(gameFrame, 90);
}

TEST_F(RoutineTest, FixedStepAndEndOfFrameWaits) {
    std::vector<std::string> order;
    struct Marker : Component {
        std::vector<std::string>* order = nullptr;
        void FixedUpdate() override { order->push_back("FixedUpdate"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
    };
    // The pointer is set before the first frame because both callbacks use it unchecked.
    host.GetScene().CreateObject("m").AddComponent<Marker>().order = &order;
    runner.StartRoutine([](std::vector<std::string>& o) -> Routine {
        co_await WaitForFixedStep();
        o.push_back("after fixed step");
        co_await WaitForEndOfFrame();
        o.push_back("end of frame");
    }(order));
    // One frame passes through both waits: the routine resumes after the FixedUpdate callbacks,
    // and again after LateUpdate.
    host.Frame();
    EXPECT_EQ(order,
              (std::vector<std::string>{"FixedUpdate", "after fixed step", "LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    int ticks = 0;
    auto forever = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await WaitForFrame();
        }
    };
    runner.StartRoutine(forever(ticks));
    host.Step(2);
    // One tick on starting and one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    runner.GetSceneObject().SetActive(false);
    host.Step(2);
    // Activating the object again does not bring the routine back, so ticks stays at 3.
    runner.GetSceneObject().SetActive(true);
    host.Step(2);
    EXPECT_EQ(ticks, 3) << "a deactivated object's routines end for good";

    runner.StartRoutine(forever(ticks));
    // The start alone raised ticks to 4. After this call runner refers to an object given up for
    // destruction, so the test does not use it again.
    host.GetScene().Destroy(runner.GetSceneObject());
    host.Step(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItRunning) {
    int ticks = 0;
    runner.StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await WaitForFrame();
        }
    }(ticks));
    runner.SetEnabled(false);
    host.Step(2);
    // Unlike deactivating the object, disabling the component leaves the routine running: one tick
    // at the start and two from the frames.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    int after = 0;
    runner.StartRoutine([](Runner& self, int& n) -> Routine {
        co_await WaitForFrame();
        // The routine is still executing when its object goes inactive. It carries on to its next
        // wait and is not resumed from there, so the line after that wait is not reached.
        self.GetSceneObject().SetActive(false);
        co_await WaitForFrame();
        ++n;
    }(runner, after));
    host.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndFailuresEndOnlyThatRoutine) {
    int a = 0, b = 0;
    // Waits before it counts, so starting it leaves the counter at 0 and each completed frame adds
    // one.
    auto counting = [](int& n) -> Routine {
        for (;;) {
            co_await WaitForFrame();
            ++n;
        }
    };
    RoutineId first = runner.StartRoutine(counting(a));
    runner.StartRoutine(counting(b));
    runner.StartRoutine([]() -> Routine {
        co_await WaitForFrame();
        throw std::runtime_error("broken routine");
    }());
    {
        testsupport::LogCapture log;
        // All three routines resume in this frame. The exception of the third is logged instead of
        // leaving Frame, and both counters still reach 1.
        host.Frame();
        EXPECT_TRUE(log.Contains("broken routine"));
    }
    runner.StopRoutine(first);
    host.Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(host.Routines().ActiveCount(), 1u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    runner.GetSceneObject().SetActive(false);
    testsupport::LogCapture log;
    // Zero is the id for a routine that could not be started.
    EXPECT_EQ(runner.StartRoutine([]() -> Routine { co_return; }()), 0u);
    EXPECT_TRUE(log.Contains("is inactive"));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Edge cases of starting and stopping, and when a wait begins.
class RoutineEdgeTest : public testing::Test {
protected:
    Host host;
    // Runner comes from the unnamed namespace further up; within one source file the blocks inside
    // engine are the same namespace.
    Runner& runner = host.GetScene().CreateObject("runner").AddComponent<Runner>();
};

// Counts the frames it lives through, beginning with the one after its start. It has no end of its
// own, so a test has to stop it or let the host go.
Routine Forever(int& frames) {
    for (;;) {
        co_await WaitForFrame();
        ++frames;
    }
}

TEST_F(RoutineEdgeTest, IdsAreNeverTheCouldNotStartId) {
    int frames = 0;
    const RoutineId first = runner.StartRoutine(Forever(frames));
    EXPECT_NE(first, 0u);
    runner.StopRoutine(first);
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
    host.Frame();
    EXPECT_EQ(frames, 0);
}

TEST_F(RoutineEdgeTest, StoppingCountsAtOnceAndARoutineMayStopItself) {
    int frames = 0;
    const RoutineId id = runner.StartRoutine(Forever(frames));
    runner.StopRoutine(id);
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);

    int after = 0;
    RoutineId self = 0;
    // The id is taken by reference because StartRoutine returns it only after the routine has run
    // to its first wait. A copy would hold 0; by the time the routine reads it, one frame later,
    // self has been assigned.
    self = runner.StartRoutine([](Runner& owner, RoutineId& me, int& n) -> Routine {
        co_await WaitForFrame();
        // Stopping itself does not cut the routine off in mid-run: it goes on to the next wait and
        // is not resumed after it.
        owner.StopRoutine(me);
        co_await WaitForFrame();
        ++n;
    }(runner, self, after));
    host.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineEdgeTest, StopAllAfterOneFinishedThisFrameStopsTheRest) {
    int frames = 0;
    runner.StartRoutine([]() -> Routine { co_await WaitForFrame(); }());
    runner.StartRoutine(Forever(frames));
    struct Stopper : Component {
        Runner* target = nullptr;
        void LateUpdate() override { target->StopAllRoutines(); }
    };
    host.GetScene().CreateObject("stopper").AddComponent<Stopper>().target = &runner;
    host.Frame(); // the first finishes in the frame's resume, then LateUpdate stops all
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
    host.Frame();
    // The one count comes from the first frame, in which the routine was resumed before LateUpdate
    // stopped it.
    EXPECT_EQ(frames, 1);
}

TEST_F(RoutineEdgeTest, AWaitForFrameStartedInUpdateOrAFixedStepResumesNextFrame) {
    struct Launcher : Component {
        int fromUpdate = 0;
        int fromFixed = 0;
        bool launched = false;
        bool fixedLaunched = false;
        // A static coroutine touches the launcher only through the reference to its counter, which
        // stays valid as long as the launcher does.
        static Routine Once(int& n) {
            co_await WaitForFrame();
            ++n;
        }
        void FixedUpdate() override {
            // The flag limits the launch to one, since fixed steps go on in later frames and a
            // second launch would spoil the count.
            if (!fixedLaunched) {
                fixedLaunched = true;
                StartRoutine(Once(fromFixed));
            }
        }
        void Update() override {
            if (!launched) {
                launched = true;
                StartRoutine(Once(fromUpdate));
            }
        }
    };
    Launcher& launcher = host.GetScene().CreateObject("launcher").AddComponent<Launcher>();
    host.Frame(); // the first frame holds one fixed step
    // Both routines ran to their wait during this frame, and neither may be resumed within it.
    // Otherwise the length of the wait would depend on which callback started it.
    EXPECT_EQ(launcher.fromFixed, 0);
    EXPECT_EQ(launcher.fromUpdate, 0);
    host.Frame();
    EXPECT_EQ(launcher.fromFixed, 1);
    EXPECT_EQ(launcher.fromUpdate, 1);
}

} // namespace
} // namespace engine
