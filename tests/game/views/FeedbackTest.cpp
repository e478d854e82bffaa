/*
 * Plays toasts, floating numbers and touch marks frame by frame and compares what they show with
 * values worked out from elapsed time. Time is moved on with ui.host.Step, 45 frames to a second,
 * so the expected numbers are fractions with 45 below the line. Emitters are built inactive, given
 * their template and then activated, because the template check runs on activation. The template
 * is the emitter's first child and copies come after it, so child 1 is the first copy. Recycled
 * copies stay in the scene switched off, which lets a test hold on to one and watch it return.
 */
#include "engine/ui/UiTestScene.h"
#include "support/LogCapture.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "views/CombatFeedback.h"
#include "views/FloatingText.h"
#include "views/Toast.h"
#include "views/TouchTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using testsupport::UiTestScene;

class FeedbackTest : public testing::Test {
protected:
    UiTestScene ui;
    // Built from ui, so it must stay declared after it: members are constructed in declaration
    // order.
    engine::Canvas& canvas = ui.AddCanvas("Canvas", 0);

    /// An inactive object under the canvas, so set-up checks run when the test activates it.
    engine::SceneObject& Dormant(const std::string& name) {
        engine::RectTransform& rect = ui.AddRect(name, canvas, {0.5f, 0.5f}, {1080, 1920});
        // Switched off before the caller adds a component, so that fields can still be filled in
        // before activation looks at them.
        rect.GetSceneObject().SetActive(false);
        return rect.GetSceneObject();
    }

    // The template has to be assigned before SetActive(true), since an emitter activated with a
    // null one fails its checks. The label is the only child at that point, which is what puts the
    // template at index 0 and the first copy at index 1.
    FloatingText& MakeFloatingText() {
        engine::SceneObject& emitter = Dormant("Damage");
        auto& floating = emitter.AddComponent<FloatingText>();
        engine::RectTransform& label =
            ui.AddRect("Label", *emitter.GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {200, 60});
        floating._Template = &label.GetSceneObject().AddComponent<engine::Text>();
        floating._Template->SetColor({1.0f, 0.2f, 0.2f, 1.0f});
        emitter.SetActive(true);
        return floating;
    }

    // Same order as for the floating text. The template here is a CanvasGroup, whose alpha the
    // tests read as the mark fades, and it sits on the same object as the image.
    TouchTrace& MakeTouchTrace() {
        engine::SceneObject& emitter = Dormant("Touches");
        auto& trace = emitter.AddComponent<TouchTrace>();
        engine::RectTransform& mark =
            ui.AddRect("Mark", *emitter.GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {80, 80});
        mark.GetSceneObject().AddComponent<engine::UiImage>();
        trace._Template = &mark.GetSceneObject().AddComponent<engine::CanvasGroup>();
        emitter.SetActive(true);
        return trace;
    }
};

/// What the toast shows, one entry per message that appeared (the test's messages differ), and when
/// the clear callback ran.
struct ToastWatch {
    // In order of appearance, so it also records the order in which the queue was served.
    std::vector<std::string> shown;
    std::vector<std::int64_t> clears;

    // Meant to be called after every frame. A message that stays up for 135 frames adds one entry,
    // because the text is compared with the last entry; two equal messages in a row would also add
    // just one.
    void Look(const Toast& toast, const engine::Text& content) {
        if (toast.IsPlaying() && (shown.empty() || shown.back() != content.GetText())) {
            shown.push_back(content.GetText());
        }
    }
};

TEST_F(FeedbackTest, ToastShowsTheNewestFirstOneAtATimeAndClearsOnceAtTheEnd) {
    engine::SceneObject& panel = ui.AddRect("Toast", canvas, {0.5f, 0.8f}, {800, 160}).GetSceneObject();
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& toast = panel.AddComponent<Toast>();
    auto& content =
        ui.AddRect("Content", *panel.GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {760, 120})
            .GetSceneObject()
            .AddComponent<engine::Text>();
    toast._Content = &content;
    ToastWatch watch;
    toast.SetOnClear([&] { watch.clears.push_back(engine::Time::FrameCount()); });

    toast.ShowToast("A");
    toast.ShowToast("B");
    toast.ShowToast("C");
    toast.ShowToast("A"); // already waiting: not queued twice
    // No frame has run yet, so nothing has left the queue, and the list reads in the order of
    // showing: the last one in comes first.
    EXPECT_EQ(toast.Waiting(), (std::vector<std::string>{"C", "B", "A"}));

    ui.host.Step(1);
    watch.Look(toast, content);
    EXPECT_EQ(watch.shown, std::vector<std::string>{"C"});
    ui.host.Step(11); // a quarter of a second into the fade-in
    EXPECT_GT(group.Alpha(), 0.2f);
    EXPECT_LT(group.Alpha(), 0.9f);
    // Now 1 + 11 + 45 = 57 frames have run, about 1.27 s: past the fade-in and well before the
    // message ends at 3 s.
    ui.host.Step(45); // staying
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

    // Each message takes 3 s (135 frames); the three are over after about 405 frames.
    for (int frame = 0; frame < 420; ++frame) {
        ui.host.Step(1);
        watch.Look(toast, content);
        // With the 57 frames before the loop this is frame 208. C took the first 135 and B runs to
        // about 270, so D joins a queue holding only A and goes ahead of it.
        if (frame == 150) {
            toast.ShowToast("D"); // arrives while B shows: comes next, newest first
        }
    }
    EXPECT_EQ(watch.shown, (std::vector<std::string>{"C", "B", "D", "A"}));
    // D makes it four messages, 4 x 135 = 540 frames, and 57 + 420 = 477 have run, so A is still
    // up.
    EXPECT_EQ(watch.clears.size(), 0u) << "the clear callback must wait for the last message";
    // About 63 frames are left of A. The rest of the 140 run with an empty queue and would show a
    // callback that fires more than once.
    for (int frame = 0; frame < 140; ++frame) {
        ui.host.Step(1);
        watch.Look(toast, content);
    }
    ASSERT_EQ(watch.clears.size(), 1u);
    EXPECT_FALSE(toast.IsPlaying());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

TEST_F(FeedbackTest, FloatingTextRisesFadesToHalfAndIsRecycledAfterItsLifeTime) {
    FloatingText& floating = MakeFloatingText();
    ASSERT_TRUE(floating.PassedChecks());
    floating.PopUp("-12", {10.0f, 20.0f, 0.0f}, true);
    ASSERT_EQ(floating.LiveCount(), 1u);
    // Child 0 is the template and child 1 the first copy. A missing child becomes a null pointer,
    // so the assertion below ends the test before anything reads through it.
    engine::SceneObject* instance =
        floating.GetSceneObject().GetTransform().GetChild(1) != nullptr
            ? &floating.GetSceneObject().GetTransform().GetChild(1)->GetSceneObject()
            : nullptr;
    ASSERT_NE(instance, nullptr);
    auto* label = instance->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "-12");
    EXPECT_FLOAT_EQ(label->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(label->Color().r, 1.0f) << "the template's colour is kept";
    EXPECT_FALSE(floating._Template->GetSceneObject().ActiveSelf()) << "the template hides at the first copy";

    ui.host.Step(22); // about half a second
    // The text rises one unit a second: 22 frames give 22 / 45 = 0.489, so y is about 20.489. At
    // that age the alpha is 1 - 0.5 x 0.489, about 0.756.
    EXPECT_NEAR(instance->GetTransform().LocalPosition().y, 20.0f + 22.0f / 45.0f, 1e-4f);
    EXPECT_NEAR(label->Color().a, 1.0f - 0.5f * floating.AgeOf(*instance), 1e-4f);

    int frames = 22;
    // The limit of 100 keeps the loop finite if the copy is never recycled; the frame count then
    // fails the check below.
    while (instance->ActiveSelf() && frames < 100) {
        ui.host.Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 45, 1) << "recycled after one second";
    // Recycling only switches the copy off, so its final alpha can still be read here.
    EXPECT_NEAR(label->Color().a, 0.5f, 0.02f);
    EXPECT_EQ(floating.LiveCount(), 0u);

    // The recycled copy comes back for the next pop-up, at full alpha and age 0.
    floating.PopUp("+100", {0.0f, 0.0f, 0.0f}, true);
    EXPECT_TRUE(instance->ActiveSelf());
    EXPECT_EQ(label->GetText(), "+100");
    EXPECT_FLOAT_EQ(label->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(floating.AgeOf(*instance), 0.0f);
    // Still one copy after two pop-ups, so the second reused the first one's object.
    EXPECT_EQ(floating.InstanceCount(), 1u);
}

TEST_F(FeedbackTest, EmittersDropPopUpsAtTheLiveLimitAndNeverMakeMoreCopies) {
    FloatingText& floating = MakeFloatingText();
    TouchTrace& trace = MakeTouchTrace();
    // Eleven pop-ups with no frame between them: none can expire, so the eleventh meets ten live
    // copies and is dropped.
    for (int i = 0; i < 11; ++i) {
        floating.PopUp(std::to_string(i), {0.0f, 0.0f, 0.0f}, true);
        trace.PopUp({0.0f, 0.0f, 0.0f}, true);
    }
    EXPECT_EQ(floating.LiveCount(), 10u);
    EXPECT_EQ(trace.LiveCount(), 10u);
    // Keep popping for three seconds: copies are recycled, never more than ten exist.
    for (int frame = 0; frame < 135; ++frame) {
        floating.PopUp("x", {0.0f, 0.0f, 0.0f}, true);
        trace.PopUp({0.0f, 0.0f, 0.0f}, true);
        ui.host.Step(1);
        ASSERT_LE(floating.InstanceCount(), 10u);
        ASSERT_LE(trace.InstanceCount(), 10u);
    }
    EXPECT_EQ(floating.GetTransform().ChildCount(), 11) << "ten copies and the template";
}

TEST_F(FeedbackTest, TouchMarkGrowsFromAQuarterToFullScaleOverItsLife) {
    TouchTrace& trace = MakeTouchTrace();
    trace.PopUp({5.0f, 5.0f, 0.0f}, true);
    engine::SceneObject& mark = trace.GetTransform().GetChild(1)->GetSceneObject();
    auto& group = *mark.GetComponent<engine::CanvasGroup>();
    // No frame has run, so the age is 0 and the scale is the starting quarter.
    EXPECT_FLOAT_EQ(mark.GetTransform().LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    ui.host.Step(1);
    const float age = trace.AgeOf(mark);
    // One frame gives an age of about 1 / 45 = 0.022, so the scale is about 0.267 and the alpha
    // about 0.989.
    EXPECT_NEAR(mark.GetTransform().LocalScale().x, 0.25f + 0.75f * age, 1e-4f);
    EXPECT_NEAR(group.Alpha(), 1.0f - 0.5f * age, 1e-4f);
    ui.host.Step(40);
    EXPECT_NEAR(mark.GetTransform().LocalScale().y, 0.25f + 0.75f * trace.AgeOf(mark), 1e-4f);
    EXPECT_FLOAT_EQ(mark.GetTransform().LocalPosition().x, 5.0f) << "marks do not move";
    // That makes 1 + 40 + 5 = 46 frames, just past the 45 of a mark's life. The scale is still
    // readable on the inactive mark.
    ui.host.Step(5);
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_NEAR(mark.GetTransform().LocalScale().x, 1.0f, 0.02f);
}

TEST_F(FeedbackTest, TouchTraceFollowsPressesWhereTheyLandOnTheCanvas) {
    TouchTrace& trace = MakeTouchTrace();
    trace._FollowPointers = true;
    ui.host.Step(1);
    ui.Finger({270.0f, 480.0f}, true); // a quarter across and up a 1080 x 1920 screen
    ASSERT_EQ(trace.LiveCount(), 1u);
    engine::SceneObject& mark = trace.GetTransform().GetChild(1)->GetSceneObject();
    // The mark came up with the touch, so a frame runs before its corners are read.
    ui.host.Step(1);
    const auto& rect = *mark.GetComponent<engine::RectTransform>();
    glm::vec2 corners[4];
    rect.CanvasCorners(corners);
    // Halfway between opposite corners is the centre, which stays comparable with the finger's
    // position while the mark grows.
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2.0f, 270.0f, 0.5f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2.0f, 480.0f, 0.5f);
    ui.Finger({270.0f, 480.0f}, true); // held: no new mark
    EXPECT_EQ(trace.LiveCount(), 1u);
}

TEST_F(FeedbackTest, InvalidTemplatesDisableTheEmitterWithOneWarning) {
    testsupport::LogCapture log;
    // One way to set an emitter up wrongly: trace picks TouchTrace over FloatingText, and own puts
    // the template on the emitter itself instead of leaving it null.
    struct Case {
        bool own;
        bool trace;
        const char* warning;
    };
    const Case cases[] = {
        {false, false, "FloatingText: Template component is not allowed to be null!"},
        {true, false, "FloatingText: Attaching Text component of its own as a template is not allowed!"},
        {false, true, "TouchTrace: Template component is not allowed to be null!"},
        {true, true, "TouchTrace: Attaching CanvasGroup component of its own as a template is not allowed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // The log keeps the warnings of earlier cases, so each case counts from here and expects
        // exactly one more.
        const std::size_t before = log.Messages(engine::LogType::Warning).size();
        engine::SceneObject& emitter = Dormant("Emitter");
        FeedbackEmitter* checked = nullptr;
        if (c.trace) {
            auto& trace = emitter.AddComponent<TouchTrace>();
            if (c.own) {
                trace._Template = &emitter.AddComponent<engine::CanvasGroup>();
            }
            checked = &trace;
        } else {
            auto& floating = emitter.AddComponent<FloatingText>();
            if (c.own) {
                floating._Template = &emitter.AddComponent<engine::Text>();
            }
            checked = &floating;
        }
        // The template choice above must be finished by now, as activation is what triggers the
        // check and its warning.
        emitter.SetActive(true);
        EXPECT_FALSE(checked->PassedChecks());
        const std::vector<std::string> warnings = log.Messages(engine::LogType::Warning);
        ASSERT_EQ(warnings.size(), before + 1);
        EXPECT_EQ(warnings.back(), c.warning);
        // The two PopUp methods take different arguments, so the base pointer is cast back. The
        // static_cast below holds because the cases create no third type.
        if (auto* trace = dynamic_cast<TouchTrace*>(checked)) {
            trace->PopUp({0.0f, 0.0f, 0.0f}, true);
        } else {
            static_cast<FloatingText*>(checked)->PopUp("x", {0.0f, 0.0f, 0.0f}, true);
        }
        ui.host.Step(1);
        EXPECT_EQ(checked->LiveCount(), 0u);
    }
}

TEST_F(FeedbackTest, DamageNumberAppearsWhereTheCameraShowsTheBalloon) {
    FloatingText& floating = MakeFloatingText();
    engine::SceneObject& eye = ui.host.GetScene().CreateObject("Camera");
    // The world origin lies straight ahead, so it projects to the middle of the screen whatever
    // the field of view.
    eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f}); // looking along +z at the origin
    auto& camera = eye.AddComponent<engine::Camera>();
    auto& feedback = floating.GetSceneObject().AddComponent<CombatFeedback>();
    feedback._DamageText = &floating;
    feedback._Camera = &camera;
    ui.host.Step(1);

    // A balloon whose label point (1.2 above it) is the origin: the middle of the screen.
    feedback.ShowDamage({0.0f, -feedback._HeightOffset, 0.0f}, 37);
    ASSERT_EQ(floating.LiveCount(), 1u);
    engine::SceneObject& label = floating.GetTransform().GetChild(1)->GetSceneObject();
    EXPECT_EQ(label.GetComponent<engine::Text>()->GetText(), "-37");
    ui.host.Step(1);
    glm::vec2 corners[4];
    label.GetComponent<engine::RectTransform>()->CanvasCorners(corners);
    // The middle of the 1080 x 1920 canvas is (540, 960). One frame of drift adds only about 1 /
    // 45 = 0.02 to y, well within the tolerance.
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2.0f, 540.0f, 0.5f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2.0f, 960.0f, 1.0f) << "risen by one frame of drift";
}

} // namespace
} // namespace game
