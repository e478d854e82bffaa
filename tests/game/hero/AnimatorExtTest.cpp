/*
 * Drives an animator on a one-object scene and checks what its events and state callbacks set off.
 * Frames pushed through the host advance the clip clock, the clock fires named events, and those
 * reach either a dagger emitter or a subscriber on the extension component. The tests play a
 * state, step the host for a known number of frames, then compare counters or logs that the
 * callbacks filled.
 */
#include "hero/AnimatorExt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Host.h"
#include "hero/IDaggerEmitter.h"
#include "hero/PlayerAnimTrigger.h"
#include "hero/SimpleSMB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

constexpr int FramesPerSecond = 45;

struct FakeEmitter : engine::Component, IDaggerEmitter {
    int throws = 0;
    void EmitDagger() override { ++throws; }
};

class AnimatorExtTest : public testing::Test {
protected:
    engine::Host host;
    // Members are initialised in declaration order, so the host has to stay first: the object
    // comes from its scene and both components from the object.
    engine::SceneObject& model = host.GetScene().CreateObject("Model");
    engine::Animator& animator = model.AddComponent<engine::Animator>();
    AnimatorExt& ext = model.AddComponent<AnimatorExt>();
};

TEST_F(AnimatorExtTest, AttackCastMomentThrowsDaggersOncePerPass) {
    FakeEmitter& emitter = host.GetScene().CreateObject("Hero").AddComponent<FakeEmitter>();
    PlayerAnimTrigger& trigger = model.AddComponent<PlayerAnimTrigger>();
    trigger._Emitter = &emitter;
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Attack", 0.6f, true).AddEvent(0.3f, "OnSpellCast");
    animator.Play("Attack");
    host.Step(FramesPerSecond * 2); // 2 s: casts at 0.3, 0.9, 1.5
    EXPECT_EQ(emitter.throws, 3);
    // Attack loops every 0.6 s, so another second of it would have cast again at 2.1 and 2.7. The
    // unchanged count shows that leaving the state ends its events.
    animator.Play("Idle");
    host.Step(FramesPerSecond);
    EXPECT_EQ(emitter.throws, 3);

    trigger._Emitter.Reset();
    trigger.OnSpellCast(); // no emitter: nothing happens
}

TEST_F(AnimatorExtTest, NumberedEventsReachTheCallbackAndNothingWithoutOne) {
    animator.AddState("Burst", 1.0f, false).AddEvent(0.2f, "OnEventTrigger", 4);
    animator.Play("Burst");
    // 45 / 2 is 22 frames, about 0.49 s, which is past the event at 0.2 s.
    host.Step(FramesPerSecond / 2); // fires with no subscriber
    std::vector<int> ids;
    ext.OnAnimEventTriggered = [&](engine::Animator& from, int id) {
        EXPECT_EQ(&from, &animator);
        ids.push_back(id);
    };
    animator.Play("Burst");
    host.Step(FramesPerSecond / 2);
    EXPECT_EQ(ids, std::vector<int>{4});
    ext.SetAnimSpeed(0.5f);
    EXPECT_EQ(animator.Speed(), 0.5f);
    EXPECT_EQ(ext.Animator(), &animator);
}

TEST_F(AnimatorExtTest, SimpleSmbForwardsEnterExitAndMove) {
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Run", 1.0f, true).AddBehaviour(std::make_unique<SimpleSMB>());
    std::vector<std::string> log;
    int moves = 0;
    ext.OnAnimStateEnter = [&](engine::Animator&, const engine::AnimatorStateInfo& info, int layer) {
        log.push_back("enter " + std::string(info.name) + " " + std::to_string(layer));
    };
    ext.OnAnimStateExit = [&](engine::Animator&, const engine::AnimatorStateInfo& info, int) {
        log.push_back("exit " + std::string(info.name));
    };
    animator.Play("Run");
    ext.OnAnimStateMove = [&](engine::Animator&, const engine::AnimatorStateInfo&, int) { ++moves; };
    // Two frames in Run give two moves. The two frames after the switch add none, and Idle logs no
    // enter because it carries no behaviour.
    host.Step(2);
    animator.Play("Idle");
    host.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Run 0", "exit Run"}));
    EXPECT_EQ(moves, 2);
}

} // namespace
} // namespace game
