/*
 * Runs the SceneObjectExt helpers against an engine host and checks their visible results. The
 * routine tests start DelayExec on a component and then move time on by hand with host.Step, so
 * the frame of a call is exact and the active routine count shows when a routine has ended. The
 * color and geometry tests are plain calls compared with worked values.
 */
#include "kit/SceneObjectExt.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace game {
namespace {

class Runner : public engine::Component {};

TEST(SceneObjectExt, DelayExecCallsAfterTheDelayInGameTimeThenEndsAFrameLater) {
    engine::Host host;
    Runner& runner = host.GetScene().CreateObject("runner").AddComponent<Runner>();
    std::vector<std::int64_t> calls;
    engine::Time::SetTimeScale(0.5f);
    runner.StartRoutine(SceneObjectExt::DelayExec(
        runner, [&] { calls.push_back(engine::Time::FrameCount()); }, 1.0f));
    host.Step(89);
    EXPECT_TRUE(calls.empty()); // 1 s of game time takes 90 frames at half speed
    host.Step(1);
    EXPECT_EQ(calls, (std::vector<std::int64_t>{90}));
    // The callback has run, yet the routine still counts as active until it gets one more frame to
    // finish.
    EXPECT_EQ(host.Routines().ActiveCount(), 1u);
    host.Step(1);
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
}

TEST(SceneObjectExt, DelayExecWithoutCallbackJustEndsAndDiesWithItsObject) {
    engine::Host host;
    engine::SceneObject& object = host.GetScene().CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>();
    runner.StartRoutine(SceneObjectExt::DelayExec(runner, nullptr, 0.1f));
    host.Step(10);
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
    int calls = 0;
    runner.StartRoutine(SceneObjectExt::DelayExec(
        runner, [&] { ++calls; }, 0.5f));
    host.GetScene().Destroy(object);
    // Long enough for the 0.5 s delay to have passed, so a count of zero means the routine went
    // with its object.
    host.Step(60);
    EXPECT_EQ(calls, 0);
}

TEST(SceneObjectExt, ToColorReadsHexWithOptionalAlpha) {
    const glm::vec4 halfRed = SceneObjectExt::ToColor("#FF000080");
    EXPECT_FLOAT_EQ(halfRed.r, 1.0f);
    EXPECT_FLOAT_EQ(halfRed.g, 0.0f);
    EXPECT_FLOAT_EQ(halfRed.a, 128.0f / 255.0f);
    // Six digits carry no alpha, so it becomes 1. The leading # is optional.
    EXPECT_EQ(SceneObjectExt::ToColor("00FF00"), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(SceneObjectExt::ToColor("#0000ff"), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Short text is a small number, read from the alpha end.
    EXPECT_EQ(SceneObjectExt::ToColor("FF"), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_THROW(SceneObjectExt::ToColor("#GG0000"), engine::FormatError);
    EXPECT_THROW(SceneObjectExt::ToColor(""), engine::FormatError);
    // Nine hex digits here need more than the 32 bits that four color channels hold.
    EXPECT_THROW(SceneObjectExt::ToColor("1FF000080"), engine::OverflowError);
}

TEST(SceneObjectExt, RotateAroundPivotAndOffsetScreen) {
    // The offset from the pivot is (1, 0, 0). Turning it 90 degrees about y gives (0, 0, -1), and
    // adding the pivot back gives (1, 0, -1).
    const glm::vec3 rotated = SceneObjectExt::RotateAroundPivot({2, 0, 0}, {1, 0, 0}, {0, 90, 0});
    EXPECT_NEAR(rotated.x, 1.0f, 1e-5f);
    EXPECT_NEAR(rotated.z, -1.0f, 1e-5f); // +x turns to -z about y
    engine::Host host;
    // The odd width shows that half the screen is a whole number: 1081 / 2 gives 540, where 540.5
    // would make the first x below -0.5.
    engine::Screen::SetSize(1081, 1920);
    EXPECT_EQ(SceneObjectExt::OffsetScreen(glm::vec3(540.0f, 960.0f, 7.0f)), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(SceneObjectExt::OffsetScreen(glm::vec2(0.0f, 0.0f)), glm::vec2(-540.0f, -960.0f));
}

TEST(SceneObjectExt, DestroyChildrenKeepsTheParent) {
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    engine::SceneObject& parent = scene.CreateObject("parent");
    scene.CreateObject("a", &parent.GetTransform());
    scene.CreateObject("b", &parent.GetTransform()).GetTransform();
    SceneObjectExt::DestroyChildren(parent.GetTransform());
    // The children are looked for after a frame has run, not straight after the call.
    host.Step(1);
    EXPECT_TRUE(parent.Children().empty());
    EXPECT_EQ(scene.Find("parent"), &parent);
    EXPECT_EQ(scene.Find("a"), nullptr);
}

} // namespace
} // namespace game
