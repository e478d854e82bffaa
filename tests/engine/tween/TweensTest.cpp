/*
 * Checks tweens and sequences by stepping the host a known number of frames and comparing
 * transforms, captured values and callback order. A tween made through Tweens is driven by the
 * host's TweenSystem, which moves its value each frame, sets the exact end value on the last one
 * and then reports completion. Most timing checks stop a frame or so before or after the expected
 * moment. Handles such as Tween and Sequence outlive what they refer to, which the tests use to
 * ask whether it is still active.
 */
#include "support/LogCapture.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A frame of 1/45 s summed in double passes 1 s on the 45th frame; tests step whole seconds of frames.
constexpr int FramesPerSecond = 45;

// The members depend on each other in order: object is made in host's scene, and transform belongs
// to object.
class TweensTest : public testing::Test {
protected:
    Host host;
    SceneObject& object = host.GetScene().CreateObject("cube");
    Transform& transform = object.GetTransform();
};

TEST_F(TweensTest, MovesOverItsDurationAndEndsExactly) {
    const glm::vec3 to(0.1f, 0.7f, -3.3f);
    bool completed = false;
    Tween tween =
        Tweens::Move(transform, to, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    // Integer division gives 22 frames, so the linear move has covered 22/45 of the way and y is
    // about 0.342.
    host.Step(FramesPerSecond / 2);
    EXPECT_NEAR(transform.Position().y, 0.7f * 22.0f / 45.0f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    host.Step(FramesPerSecond / 2);
    EXPECT_FALSE(completed);
    // After 44 frames the tween must still be running; the 45th completes it. The position is then
    // compared exactly, so the last frame has to set the end value itself and not a rounded
    // interpolation.
    host.Step(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(transform.Position(), to);
    EXPECT_FALSE(tween.IsActive());
}

// Runs one tween of several kinds side by side, with durations from 0.2 to 0.7 s, so one second
// finishes them all. The values are compared without tolerance, because overshooting eases and
// rounding must leave no trace at the end.
TEST_F(TweensTest, EveryKindEndsOnItsExactValue) {
    auto& camera = object.AddComponent<Camera>();
    float alphaLike = 0.3f;
    float value = 0.0f;
    Transform& child = host.GetScene().CreateObject("child", &transform).GetTransform();
    transform.SetPosition({1, 2, 3});
    transform.SetLocalScale(glm::vec3(0.3f));
    Tweens::LocalMove(child, {0.3f, 0.1f, 0.7f}, 0.3f);
    Tweens::Scale(transform, glm::vec3(1.1f, 0.9f, 0.7f), 0.7f).SetEase(Ease::OutElastic, 1.1f);
    Tweens::LocalRotate(child, {10, 20, 30}, 0.5f).SetEase(Ease::InOutCubic);
    Tweens::FieldOfView(camera, 33.3f, 0.4f).SetEase(Ease::InOutSine);
    // Reads its start value through the getter and writes through the setter; both refer to a
    // local that outlives the tween.
    Tweens::To([&] { return alphaLike; }, [&](float a) { alphaLike = a; }, 0.9f, 0.2f).SetEase(Ease::OutBack);
    Tweens::Value(1.0f, 0.1f, 0.6f, [&](float v) { value = v; });
    host.Step(FramesPerSecond);
    EXPECT_EQ(child.LocalPosition(), glm::vec3(0.3f, 0.1f, 0.7f));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.1f, 0.9f, 0.7f));
    // The expected rotation is normalised too, since the comparison is exact and a quaternion off
    // unit length by a rounding error would fail it.
    EXPECT_EQ(child.LocalRotation(), glm::normalize(EulerToQuat({10, 20, 30})));
    EXPECT_EQ(camera.FieldOfView(), 33.3f);
    EXPECT_EQ(alphaLike, 0.9f);
    EXPECT_EQ(value, 0.1f);
    EXPECT_EQ(host.GetSubsystem<TweenSystem>()->ActiveTweens(), 0);
}

TEST_F(TweensTest, EasesStartAtZeroEndAtOneAndShapeTheMiddle) {
    const Ease all[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                        Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                        Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
                        Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic};
    for (Ease ease : all) {
        // Names the ease by its number in failure messages, as the loop runs the same checks on
        // each.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Close to the ends the curve must be close to them as well. This catches a formula that
        // jumps to a special value only at exactly 0 or 1.
        EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 0.01f);
    }
    // Out: 1 - 0.5 * 0.5 = 0.75. In-out at a quarter: 2 * 0.25 * 0.25 = 0.125, and at three
    // quarters its mirror image, 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    // Elastic out overshoots 1 early and settles; a larger amplitude overshoots more.
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.15f, 1.1f), 1.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.15f, 1.5f), EvaluateEase(Ease::OutElastic, 0.15f, 1.1f));
}

TEST_F(TweensTest, DefaultEaseIsOutQuadAndTimeIsScaled) {
    float value = 0.0f;
    Time::SetTimeScale(0.5f);
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    host.Step(FramesPerSecond);
    // At half speed, 45 frames are 0.5 s of game time, so the tween is halfway through and the
    // default ease gives 0.75.
    EXPECT_NEAR(value, EvaluateEase(Ease::OutQuad, 0.5f), 1e-4f);
    host.Step(FramesPerSecond);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweensTest, DelayWaitsAndStartValueIsTakenAtStart) {
    transform.SetLocalPosition({0, 0, 0});
    Tweens::LocalMove(transform, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    // One frame short of the delay's end, so the position can still be changed before the tween
    // reads its start.
    host.Step(FramesPerSecond - 1);
    transform.SetLocalPosition({1, 0, 0}); // moved during the delay: the tween starts from here
    host.Step(1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1, 0, 0));
    host.Step(FramesPerSecond / 2);
    // From x = 1, 22 of 45 frames towards 2 give about 1.49. Had the start been read when the
    // tween was made, x would be about 0.98 here.
    EXPECT_NEAR(transform.LocalPosition().x, 1.5f, 0.03f);
    host.Step(FramesPerSecond);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 0, 0));
}

TEST_F(TweensTest, PunchSwingsOutAndBackToItsStart) {
    transform.SetLocalScale(glm::vec3(1.0f));
    float largest = 1.0f;
    Tweens::PunchScale(transform, glm::vec3(0.2f), 0.5f, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // Keeps the highest scale seen in any frame, since the peak lies between the steps the
        // test makes.
        largest = std::max(largest, transform.LocalScale().x);
    });
    host.Step(3);
    EXPECT_GT(transform.LocalScale().x, 1.0f);
    host.Step(FramesPerSecond);
    // The punch of 0.2 on a scale of 1 peaks near 1.2.
    EXPECT_NEAR(largest, 1.2f, 0.03f); // frames sample near the peak
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweensTest, JumpHopsAndLandsOnTheEnd) {
    transform.SetLocalPosition({0, 0, 0});
    int landings = 0;
    bool wasUp = false;
    // The jump ends where it starts, so the height comes from the hops alone. A landing is counted
    // when y falls from above 1 to 1 or less, which is close to the ground next to a height of 30.
    Tweens::LocalJump(transform, {0, 0, 0}, 30.0f, 3, 1.0f).OnUpdate([&] {
        const bool up = transform.LocalPosition().y > 1.0f;
        landings += (wasUp && !up) ? 1 : 0;
        wasUp = up;
    });
    host.Step(FramesPerSecond + 1);
    // Adds the last hop if the final update still saw it in the air; otherwise its landing has
    // been counted already.
    EXPECT_EQ(landings + (wasUp ? 1 : 0), 3);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.0f));
}

TEST_F(TweensTest, SequencePlaysAppendJoinInsertIntervalsAndCallbacksInOrder) {
    std::vector<std::string> order;
    // The returned callback copies the name, which is gone once mark returns, and refers to order,
    // which lives as long as the test.
    auto mark = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
    transform.SetLocalScale(glm::vec3(0.0f));
    Sequence sequence = Tweens::NewSequence();
    // The timeline is: grow from 0 to 0.75 s with "joined" beside it until 0.25, shrink from 0.75
    // to 1.0, the interval up to 1.5, then the callback. Insert places its tween by absolute time,
    // 0.1 to 0.2 s, so it neither follows the callback nor lengthens the sequence.
    sequence.Append(Tweens::Scale(transform, 1.0f, 0.75f).SetEase(Ease::OutElastic).OnComplete(mark("grow")))
        .Join(Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete(mark("joined")))
        .Append(Tweens::Scale(transform, 0.0f, 0.25f).OnComplete(mark("shrink")))
        .AppendInterval(0.5f)
        .AppendCallback(mark("callback"))
        .Insert(0.1f, Tweens::Value(0, 1, 0.1f, [](float) {}).OnComplete(mark("inserted")))
        .OnComplete(mark("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    host.Step(FramesPerSecond / 2); // 0.49 s
    // The insert completes at 0.2 s and the joined tween at 0.25 s, so the order is by time and
    // not by when they were added.
    EXPECT_EQ(order, (std::vector<std::string>{"inserted", "joined"}));
    host.Step(FramesPerSecond / 2); // 0.98 s: shrinking
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    host.Step(FramesPerSecond);
    EXPECT_EQ(order,
              (std::vector<std::string>{"inserted", "joined", "grow", "shrink", "callback", "sequence"}));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweensTest, OneLongFrameRunsASequenceToItsEndInOrder) {
    std::vector<int> order;
    Sequence sequence = Tweens::NewSequence();
    for (int i = 0; i < 4; ++i) {
        sequence.Append(
            Tweens::Value(0, 1, 0.1f, [](float) {}).OnComplete([&order, i] { order.push_back(i); }));
    }
    sequence.OnComplete([&] { order.push_back(99); });
    // Updates the system directly with 5 s, far more than the 0.4 s the sequence holds. The single
    // step has to carry the left-over time through the parts one after the other, with the
    // sequence's own callback last.
    host.GetSubsystem<TweenSystem>()->Update(5.0f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 99}));
}

// A component made up for this test, to show that Fade works on a type declared outside the
// engine.
struct Group : Component {
    float alpha = 0.0f;
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
};

TEST_F(TweensTest, FadeTweensAlphaAndJoinedDelaysStaggerTheParts) {
    Group& group = object.AddComponent<Group>();
    Tween fade = Tweens::Fade(group, 1.0f, 0.5f);
    // A jump joined by cards that pop in 0.15 s apart, as an entrance animation does.
    std::vector<int> popped;
    Sequence entrance = Tweens::NewSequence();
    entrance.Append(Tweens::LocalJump(transform, transform.LocalPosition(), 30.0f, 3, 1.0f));
    for (int i = 0; i < 3; ++i) {
        Transform& card = host.GetScene().CreateObject("card").GetTransform();
        card.SetLocalScale(glm::vec3(0.0f));
        // Each joined card starts with the jump plus its own delay, so the cards end at 0.5, 0.65
        // and 0.8 s. That is within the jump's 1 s, which is why the sequence's duration stays at
        // 1.
        entrance.Join(Tweens::Scale(card, 1.0f, 0.5f)
                          .SetEase(Ease::OutElastic, 1.1f)
                          .SetDelay(i * 0.15f)
                          .OnComplete([&popped, i] { popped.push_back(i); }));
    }
    EXPECT_FLOAT_EQ(entrance.Duration(), 1.0f);
    host.Step(FramesPerSecond / 2 + 1); // 0.51 s
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_FALSE(fade.IsActive());
    // At 0.51 s only the first card, due at 0.5 s, has popped; the next is due at 0.65 s.
    EXPECT_EQ(popped, std::vector<int>{0});
    host.Step(FramesPerSecond / 2);
    EXPECT_EQ(popped, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweensTest, KillStopsWithoutCompletingUnlessAsked) {
    bool completed = false;
    Tween tween = Tweens::LocalMove(transform, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    host.Step(5);
    tween.Kill();
    // Killed a few frames in, the transform keeps the place it had reached; the comparison a
    // second later shows that nothing moves it any more.
    const glm::vec3 stopped = transform.LocalPosition();
    host.Step(FramesPerSecond);
    EXPECT_FALSE(completed);
    EXPECT_EQ(transform.LocalPosition(), stopped);

    Tween other = Tweens::LocalMove(transform, {7, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    // Passing true jumps to the end value and runs the callback within the call, with no frame in
    // between.
    other.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(7, 0, 0));
    other.SetEase(Ease::Linear); // an ended handle ignores calls
}

TEST_F(TweensTest, KillingASequenceKillsItsParts) {
    bool partCompleted = false;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::LocalMove(transform, {1, 0, 0}, 1.0f).OnComplete([&] { partCompleted = true; }));
    host.Step(3);
    sequence.Kill();
    // Steps well past the part's own duration, so a part left running by itself would have
    // completed and set the flag.
    host.Step(FramesPerSecond * 2);
    EXPECT_FALSE(partCompleted);
    EXPECT_EQ(host.GetSubsystem<TweenSystem>()->ActiveTweens(), 0);
    EXPECT_EQ(host.GetSubsystem<TweenSystem>()->ActiveSequences(), 0);
}

TEST_F(TweensTest, TweenOfADestroyedTargetIsKilled) {
    bool completed = false;
    auto& camera = host.GetScene().CreateObject("camera").AddComponent<Camera>();
    // The three tweens are tied to their objects in different ways: through a transform, through a
    // component, and by SetTarget for a value that has no target of its own.
    Tween move = Tweens::Move(transform, {1, 1, 1}, 1.0f).OnComplete([&] { completed = true; });
    Tween zoom = Tweens::FieldOfView(camera, 20.0f, 1.0f).OnComplete([&] { completed = true; });
    Tween fade = Tweens::Value(0, 1, 1.0f, [](float) {}).SetTarget(object);
    host.Step(2);
    host.GetScene().Destroy(object);
    host.GetScene().Destroy(camera.GetSceneObject());
    // Two seconds would complete each of the tweens if it were still alive. From the destruction
    // on, the test looks only at the handles, no longer at the objects.
    host.Step(FramesPerSecond * 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(zoom.IsActive());
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweensTest, KillByTargetAndCallbacksThatStartNewTweens) {
    int chained = 0;
    Tweens::LocalMove(transform, {1, 0, 0}, 0.1f).OnComplete([&] {
        // Starts a tween from inside another's completion callback, while the system is busy
        // updating. The two take 0.2 s together, well within the 22 frames that are stepped.
        Tweens::LocalMove(transform, {2, 0, 0}, 0.1f).OnComplete([&] { ++chained; });
    });
    host.Step(FramesPerSecond / 2);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 0, 0));

    Tweens::LocalMove(transform, {3, 0, 0}, 1.0f);
    Tweens::Scale(transform, 2.0f, 1.0f);
    // Kill returns how many tweens it ended: the move and the scale on this transform.
    EXPECT_EQ(Tweens::Kill(transform), 2);
}

TEST_F(TweensTest, CapacityIsMadeUpFrontAndGrowsWithAWarning) {
    testsupport::LogCapture log;
    Tweens::SetCapacity(2000, 2000);
    TweenSystem& system = *host.GetSubsystem<TweenSystem>();
    EXPECT_EQ(system.TweenCapacity(), 2000);
    EXPECT_EQ(system.SequenceCapacity(), 2000);
    Tweens::SetCapacity(3, 1);
    // One more tween than the larger capacity asked for, so the pool has to grow while the earlier
    // tweens stay active.
    for (int i = 0; i < 2001; ++i) {
        Tweens::Value(0, 1, 1.0f, [](float) {});
    }
    EXPECT_EQ(system.ActiveTweens(), 2001);
    EXPECT_GE(system.TweenCapacity(), 2001);
    EXPECT_TRUE(log.Contains("Tween capacity reached"));
    host.Step(FramesPerSecond + 1);
    EXPECT_EQ(system.ActiveTweens(), 0);
}

// Errors fall into two groups: bad values, refused when the tween is made, and calls that come too
// late. A tween that is part of a sequence can be neither appended again nor changed by itself,
// and a sequence that has started playing takes no more parts.
TEST_F(TweensTest, BadArgumentsAreRefused) {
    EXPECT_THROW(Tweens::Move(transform, {}, -1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(Tweens::LocalJump(transform, {}, 1.0f, 0, 1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(Tweens::Value(0, 1, 1, nullptr), ArgumentNullError);
    Sequence sequence = Tweens::NewSequence();
    Tween part = Tweens::Value(0, 1, 1, [](float) {});
    sequence.Append(part);
    EXPECT_THROW(sequence.Append(part), InvalidOperationError);
    EXPECT_THROW(part.SetDelay(1.0f), InvalidOperationError);
    host.Step(1);
    EXPECT_THROW(sequence.AppendInterval(1.0f), InvalidOperationError);
}

TEST_F(TweensTest, KillByTargetFindsExactlyThatTargetsTweensAmongMany) {
    std::vector<Transform*> others;
    for (int i = 0; i < 300; ++i) {
        Transform& other = host.GetScene().CreateObject("other").GetTransform();
        others.push_back(&other);
        Tweens::Move(other, {1, 0, 0}, 1.0f);
    }
    auto& camera = host.GetScene().CreateObject("camera").AddComponent<Camera>();
    Tweens::Move(transform, {1, 0, 0}, 1.0f);
    Tweens::Scale(*others[7], 2.0f, 1.0f).SetTarget(object); // bound twice: to a transform and an object
    Tweens::FieldOfView(camera, 30.0f, 1.0f);
    Tweens::Value(0, 1, 1.0f, [](float) {}).SetTarget(camera);
    TweenSystem& system = *host.GetSubsystem<TweenSystem>();
    ASSERT_EQ(system.ActiveTweens(), 304);

    // The scale on others[7] was given object as its target as well, so it ends with Kill(object).
    // That leaves only the move for Kill(*others[7]).
    EXPECT_EQ(Tweens::Kill(transform), 1);
    EXPECT_EQ(Tweens::Kill(object), 1);
    EXPECT_EQ(Tweens::Kill(*others[7]), 1);
    EXPECT_EQ(Tweens::Kill(camera), 2);
    EXPECT_EQ(Tweens::Kill(camera), 0);
    host.Frame();
    // Five have been killed so far: 1 + 1 + 1 + 2 of the 304.
    EXPECT_EQ(system.ActiveTweens(), 299);

    // Recycled records: a new tween in a killed one's record belongs to its own target only.
    for (std::size_t i = 0; i < others.size(); i += 2) {
        EXPECT_EQ(Tweens::Kill(*others[i]), 1);
    }
    host.Frame(); // the killed records go back to the pool
    for (std::size_t i = 1; i < others.size(); i += 2) {
        Tweens::LocalMove(*others[i], {0, 1, 0}, 1.0f);
    }
    // Index 1 has kept its first move and got a new one, which makes 2. Index 2 lost its move
    // above and got nothing new, though its old record may now serve another target.
    EXPECT_EQ(Tweens::Kill(*others[1]), 2);
    EXPECT_EQ(Tweens::Kill(*others[2]), 0);
    host.Frame();
    // The 299 lose 150 at even indices, gain 150 at odd ones and lose the 2 just killed, which
    // leaves 297.
    EXPECT_EQ(system.ActiveTweens(), 299 - 150 + 150 - 2);
}

} // namespace
} // namespace engine
