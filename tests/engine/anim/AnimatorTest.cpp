/*
 * Drives an Animator through a Host at 45 frames per second and checks when animation events fire,
 * how states change and what state behaviours hear. The fixture puts an Animator and a Listener on
 * one scene object. Play picks a state, Host::Step lets time pass, and events reach the Listener
 * by name through its hooks; the tests then read the calls and ids it recorded. Recorder does the
 * same job for state behaviours, writing into a log that the test owns.
 */
#include "support/LogCapture.h"

#include "engine/anim/AnimationHooks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int FramesPerSecond = 45;

struct Listener : Component, AnimationEventReceiver {
    std::vector<std::string> calls;
    std::vector<int> ids;
    // When set, OnCast calls Play on this animator, so the state changes while one of its own
    // events is being delivered.
    Animator* switchTo = nullptr;

    void OnCast() {
        calls.push_back("OnCast");
        if (switchTo != nullptr) {
            switchTo->Play("Idle");
        }
    }
    void OnNumbered(int id) { ids.push_back(id); }
    const AnimationHooks& GetAnimationHooks() const override {
        // Built on the first call and shared by every Listener. The strings must match the names
        // passed to AddEvent.
        static const AnimationHooks hooks =
            AnimationHooks().Add("OnCast", &Listener::OnCast).Add("OnNumbered", &Listener::OnNumbered);
        return hooks;
    }
};

struct Recorder : StateBehaviour {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    // The copy keeps the same log pointer, so a cloned behaviour writes into the log of its
    // source.
    std::unique_ptr<StateBehaviour> Clone() const override { return std::make_unique<Recorder>(*this); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        log->push_back("enter " + std::string(info.name));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        log->push_back("exit " + std::string(info.name));
    }
    void OnStateMove(Animator&, const AnimatorStateInfo&, int) override { ++moves; }
    int moves = 0;
};

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        animator.AddState("Idle", 1.0f, true);
        animator.AddState("Attack", 1.0f, true).AddEvent(0.5f, "OnCast").AddEvent(0.0f, "OnNumbered", 7);
        animator.AddState("Die", 0.5f, false).AddEvent(0.5f, "OnNumbered", 9);
    }
    int Casts() const {
        return static_cast<int>(std::count(listener.calls.begin(), listener.calls.end(), "OnCast"));
    }

    // Must stay the first member: members are initialised in order of declaration, and the
    // references below come from its scene.
    Host host;
    SceneObject& object = host.GetScene().CreateObject("hero");
    Animator& animator = object.AddComponent<Animator>();
    Listener& listener = object.AddComponent<Listener>();
};

TEST_F(AnimatorTest, EventsFireOncePerPassOfTheirMoment) {
    animator.Play("Attack");
    host.Step(FramesPerSecond / 2 - 1); // 0.47 s
    EXPECT_EQ(Casts(), 0);
    EXPECT_EQ(listener.ids, std::vector<int>{7}); // the start of the first pass
    host.Step(2);
    EXPECT_EQ(Casts(), 1);
    host.Step(FramesPerSecond * 2); // 2.51 s: passes 2 and 3 have begun, cast of pass 3 not yet
    // 113 frames make 2.51 s, just past the cast moments at 0.5, 1.5 and 2.5 s.
    EXPECT_EQ(Casts(), 3);
    EXPECT_EQ(listener.ids, (std::vector<int>{7, 7, 7}));
}

TEST_F(AnimatorTest, ALongStepStillFiresEachPassOnce) {
    animator.Play("Attack");
    animator.SetSpeed(10.0f); // 10 passes per second: about 4.4 passes per frame
    host.Step(FramesPerSecond);
    // One second at speed 10 covers normalized time 0 to 10, with casts at 0.5, 1.5 and so on up
    // to 9.5.
    EXPECT_EQ(Casts(), 10);
    EXPECT_EQ(listener.ids.size(), 11u); // the starts of passes 0 to 10
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopFiresOnceAndHolds) {
    animator.Play("Die");
    host.Step(FramesPerSecond * 3);
    EXPECT_EQ(listener.ids, std::vector<int>{9});
    // After six times the state's length, normalized time still reads 1 instead of growing or
    // wrapping.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, PlayRestartsAtOnceAndSpeedScalesTime) {
    animator.Play("Attack");
    host.Step(20);
    animator.Play("Attack"); // replaying starts a new pass
    host.Step(FramesPerSecond / 2 + 1);
    EXPECT_EQ(Casts(), 1);
    animator.SetSpeed(0.0f);
    host.Step(FramesPerSecond * 2);
    EXPECT_EQ(Casts(), 1);
    animator.SetSpeed(2.0f);
    // Time resumes from 0.51 s; 23 frames at double speed add 1.02 s and so pass the second cast
    // at 1.5 s.
    host.Step(FramesPerSecond / 2 + 1);
    EXPECT_EQ(Casts(), 2);
    EXPECT_THROW(animator.SetSpeed(-1.0f), ArgumentOutOfRangeError);
}

TEST_F(AnimatorTest, AHookThatSwitchesStateEndsTheOldStatesEvents) {
    listener.switchTo = &animator;
    animator.Play("Attack");
    animator.SetSpeed(10.0f);
    host.Step(FramesPerSecond);
    EXPECT_EQ(Casts(), 1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, BehavioursHearEnterExitAndMove) {
    std::vector<std::string> log;
    auto recorder = std::make_unique<Recorder>(&log);
    // Taken before the move below: ownership passes to the state, but the object stays where it
    // is, so its counter can still be read.
    Recorder& attack = *recorder;
    animator.FindState("Attack")->AddBehaviour(std::move(recorder));
    animator.Play("Attack");
    host.Step(3);
    animator.Play("Idle");
    host.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Attack", "exit Attack"}));
    // The three frames in Attack count, the three in Idle do not.
    EXPECT_EQ(attack.moves, 3);
}

TEST_F(AnimatorTest, DefaultStateUnknownStatesAndEventsWithoutReceivers) {
    testsupport::LogCapture log;
    host.Step(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator.Play("Jump");
    EXPECT_TRUE(log.Contains("Jump"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));

    animator.FindState("Idle")->AddEvent(0.1f, "OnNobody");
    // 11 frames are 0.24 s, enough to pass the event at 0.1.
    host.Step(FramesPerSecond / 4);
    EXPECT_TRUE(log.Contains("OnNobody"));
    EXPECT_THROW(animator.AddState("Idle", 1.0f, false), ArgumentError);
}

TEST_F(AnimatorTest, ACloneHasItsOwnStatesAndBehaviours) {
    std::vector<std::string> log;
    SceneObject& original = host.GetScene().CreateObject("template");
    Animator& source = original.AddComponent<Animator>();
    source.AddState("Walk", 1.0f, true).AddBehaviour(std::make_unique<Recorder>(&log));
    source.SetSpeed(2.0f);
    SceneObject& copy = host.GetScene().Instantiate(original, nullptr, true);
    Animator* cloned = copy.GetComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_NE(cloned->FindState("Walk"), source.FindState("Walk"));
    EXPECT_EQ(cloned->Speed(), 2.0f);
    cloned->Play("Walk");
    // Both recorders share this log, so the single entry shows that only the clone entered its
    // state.
    EXPECT_EQ(log, std::vector<std::string>{"enter Walk"});
    EXPECT_TRUE(source.GetCurrentAnimatorStateInfo().name.empty());
}

} // namespace
} // namespace engine
