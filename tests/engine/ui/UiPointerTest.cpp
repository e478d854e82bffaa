/*
 * Feeds simulated fingers, mouse, keys and a gamepad stick into a headless UI scene and checks
 * which element reacts and in what order. A test builds its elements on one of two canvases, sets
 * input, runs frames and then reads click counters, event logs or component state. Input is seen
 * when a frame runs: Finger runs one frame itself, while code that sets the mouse, keys or stick
 * directly must step the host. The screen is 1080 by 1920 with y growing upwards, so (540, 960) is
 * the centre.
 */
#include "UiTestScene.h"

#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testsupport::UiTestScene;

/// Records every pointer event it gets, by name.
class Recorder : public Cloneable<Recorder>, public PointerHandler {
public:
    // The default mask has its nine low bits set, as many as there are handlers below. A narrower
    // mask limits the events that the element offers to take, which lets a test put two recorders
    // in one scene with different roles.
    explicit Recorder(std::uint16_t events = 0x1FF) : events(events) {}
    std::uint16_t HandledPointerEvents() const override { return events; }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnDrop(PointerEventData&) override { log.push_back("drop"); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(log.begin(), log.end(), name));
    }

    std::vector<std::string> log;

private:
    std::uint16_t events;
};

class UiPointerTest : public testing::Test {
protected:
    // The scene must stay declared before the canvases: members are initialised in declaration
    // order, and both references below are made by calling into it.
    UiTestScene ui;
    Canvas& lower = ui.AddCanvas("Lower", 2);
    Canvas& upper = ui.AddCanvas("Upper", 4);

    Button& AddButton(const std::string& name, Canvas& canvas, int& clicks) {
        // Every button made here has the same centred rectangle, x 340 to 740 and y 860 to 1060,
        // so buttons overlap fully unless a test moves them.
        UiImage& image = ui.AddImage(name, canvas, {0.5f, 0.5f}, {400, 200});
        Button& button = image.GetSceneObject().AddComponent<Button>();
        // The counter is captured by reference, so it must outlive the last frame in which the
        // button can be clicked. The tests keep it as a local and run no frames after it goes out
        // of scope.
        button.OnClick().Add([&clicks] { ++clicks; });
        return button;
    }
};

// The two buttons cover the same pixels on canvases of order 2 and 4. Each step changes one
// property of the upper one and taps again, and the counters run on without a reset, so an
// expected value includes the earlier taps.
TEST_F(UiPointerTest, TheTopCanvasTakesTheHitUnlessItsGroupLetsHitsPass) {
    int lowerClicks = 0;
    int upperClicks = 0;
    AddButton("LowerButton", lower, lowerClicks);
    Button& top = AddButton("UpperButton", upper, upperClicks);
    const glm::vec2 centre(540, 960);

    ui.Tap(centre);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);

    // The group sits on the button's own object, so its flags apply to that button and leave the
    // lower canvas alone.
    auto& group = top.GetSceneObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    ui.Tap(centre);
    EXPECT_EQ(upperClicks, 1) << "a non-interactable group still blocks, but its button ignores the click";
    EXPECT_EQ(lowerClicks, 0);

    group.SetBlocksRaycasts(false);
    ui.Tap(centre);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 1) << "hits pass through a group that does not block them";

    top.GetSceneObject().SetActive(false);
    // Blocking is switched back on so that the inactive object is the sole reason for the tap to
    // reach the lower button.
    group.SetBlocksRaycasts(true);
    ui.Tap(centre);
    EXPECT_EQ(lowerClicks, 2) << "an inactive window takes no hits";
}

TEST_F(UiPointerTest, LaterSiblingsAreAboveAndImagesThatTakeNoHitsLetThemThrough) {
    int firstClicks = 0;
    int secondClicks = 0;
    AddButton("First", lower, firstClicks);
    AddButton("Second", lower, secondClicks);
    // Added last, so it lies above both buttons and covers x 40 to 1040 and y 460 to 1460. The tap
    // at the centre reaches the second button because the cover is no raycast target.
    UiImage& cover = ui.AddImage("Cover", lower, {0.5f, 0.5f}, {1000, 1000});
    cover.SetRaycastTarget(false);
    ui.Tap({540, 960});
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
    // The point lies outside both button rectangles, so the sum stays at the one click from
    // before.
    ui.Tap({100, 100});
    EXPECT_EQ(firstClicks + secondClicks, 1) << "a tap outside every button clicks nothing";
}

TEST_F(UiPointerTest, ASmallMoveIsAClickAndALongOneADragThatDrops) {
    UiImage& area = ui.AddImage("Area", lower, {0.5f, 0.5f}, {800, 800});
    auto& dragger = area.GetSceneObject().AddComponent<Recorder>();
    // The pivot is at the top centre, so the target hangs down from y = 1820 to 1520. The area
    // spans y 560 to 1360, so the two do not overlap.
    UiImage& target = ui.AddImage("Target", lower, {0.5f, 1}, {800, 300}, {0, -100});
    auto& dropper = target.GetSceneObject().AddComponent<Recorder>(DropBit);

    ui.Finger({540, 960}, true);
    // The finger moves by (5, 3), about 5.8 pixels, which still counts as a click and starts no
    // drag.
    ui.Finger({545, 963}, true);
    ui.Finger({545, 963}, false);
    EXPECT_EQ(dragger.Count("click"), 1);
    EXPECT_EQ(dragger.Count("begin"), 0);

    dragger.log.clear();
    ui.Finger({540, 960}, true);
    // The first move of 140 pixels stays on the area and is long enough to begin the drag. The
    // next one goes to y = 1700, inside the target, so the release there must drop on the target
    // while the area still gets the end event.
    ui.Finger({540, 1100}, true);
    ui.Finger({540, 1700}, true);
    ui.Finger({540, 1700}, false);
    EXPECT_EQ(dragger.Count("down"), 1);
    EXPECT_EQ(dragger.Count("begin"), 1);
    EXPECT_GE(dragger.Count("drag"), 1);
    EXPECT_EQ(dragger.Count("end"), 1);
    EXPECT_EQ(dragger.Count("click"), 0) << "a drag is not a click";
    EXPECT_EQ(dropper.Count("drop"), 1);
}

TEST_F(UiPointerTest, ADragThatStartsOnAButtonInAListCancelsTheButton) {
    RectTransform& list = ui.AddRect("List", lower, {0.5f, 0.5f}, {1000, 600});
    list.GetSceneObject().AddComponent<UiImage>();
    // The mask leaves out down and click, so the list takes part in the drag alone. The drag
    // begins over the child item, and its events must still reach this parent.
    auto& listRecorder = list.GetSceneObject().AddComponent<Recorder>(BeginDragBit | DragBit | EndDragBit);
    UiImage& item = ui.AddImage("Item", list, {0.5f, 0.5f}, {300, 300});
    int clicks = 0;
    item.GetSceneObject().AddComponent<Button>().OnClick().Add([&] { ++clicks; });

    ui.Finger({540, 960}, true);
    // The finger travels 160 pixels to x = 700, just past the item's right edge at 690 but well
    // inside the list, which ends at 1040.
    ui.Finger({700, 960}, true);
    ui.Finger({700, 960}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(listRecorder.Count("begin"), 1);
    EXPECT_EQ(listRecorder.Count("end"), 1);
}

TEST_F(UiPointerTest, EnterAndExitFollowTheHoveredElement) {
    UiImage& a = ui.AddImage("A", lower, {0, 0}, {200, 200});
    auto& recorder = a.GetSceneObject().AddComponent<Recorder>(PointerEnterBit | PointerExitBit);
    Input::SetMousePosition({100, 100});
    // Each mouse position needs a frame of its own. Without this step the second position would
    // replace the first before the UI saw it, and no enter would be logged.
    ui.host.Step(1);
    Input::SetMousePosition({500, 500});
    ui.host.Step(1);
    // Comparing the whole log also proves that neither event is repeated.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UiPointerTest, LongPressFiresOnceAndSwallowsTheClick) {
    UiImage& image = ui.AddImage("Hold", lower, {0.5f, 0.5f}, {300, 300});
    auto& button = image.GetSceneObject().AddComponent<LongPressButton>();
    std::vector<std::string> log;
    button.OnClick().Add([&] { log.push_back("click"); });
    button.OnLongPress().Add([&] { log.push_back("long"); });
    button.OnLongPressDown().Add([&] { log.push_back("down"); });
    button.OnLongPressUp().Add([&] { log.push_back("up"); });

    ui.Tap({540, 960});
    // On a short press the release reports up before click, and no long press appears.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));

    log.clear();
    ui.Finger({540, 960}, true);
    ui.host.Step(45); // one second held
    ui.Finger({540, 960}, false);
    // The exact match shows that the long press fired a single time during the hold and that the
    // release brought up but no click.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "long", "up"}));
}

TEST_F(UiPointerTest, TabFocusesControlsInReadingOrderAndReturnClicks) {
    int topClicks = 0;
    int bottomClicks = 0;
    // The bottom button is created first and placed 800 units below the other, so the expected
    // focus order can come from position and not from creation order.
    Button& bottom = AddButton("Bottom", upper, bottomClicks);
    bottom.GetComponent<RectTransform>()->SetAnchoredPosition({0, -400});
    Button& top = AddButton("Top", upper, topClicks);
    top.GetComponent<RectTransform>()->SetAnchoredPosition({0, 400});
    int lowerClicks = 0;
    AddButton("Lower", lower, lowerClicks);
    ui.host.Step(1);

    // Holds the key for one frame and releases it for another, so that the next press of the same
    // key starts from the up state.
    auto press = [&](KeyCode key) {
        Input::SetKey(key, true);
        ui.host.Step(1);
        Input::SetKey(key, false);
        ui.host.Step(1);
    };
    press(KeyCode::Tab);
    EXPECT_EQ(UISystem::Current().Focused(), &top);
    press(KeyCode::Return);
    EXPECT_EQ(topClicks, 1);
    press(KeyCode::Tab);
    EXPECT_EQ(UISystem::Current().Focused(), &bottom);
    press(KeyCode::Tab);
    EXPECT_EQ(UISystem::Current().Focused(), &top) << "focus wraps round, and stays on the top canvas";
    EXPECT_EQ(lowerClicks, 0);
}

// Builds a joystick whose touch area fills the lower canvas, with a base inside the area and a
// knob inside the base. The tests then steer it by finger, keys or stick and read its value, which
// is the knob offset divided by the radius of 150.
class JoystickTest : public UiPointerTest {
protected:
    void SetUp() override {
        RectTransform& area = ui.AddRect("Area", lower, {0, 0}, {0, 0});
        area.Stretch();
        // Alpha 0 makes the image invisible, but it still gives the area a surface that a finger
        // can hit.
        area.GetSceneObject().AddComponent<UiImage>().SetColor({1, 1, 1, 0});
        RectTransform& base = ui.AddRect("Base", area, {0.5f, 0.5f}, {300, 300});
        RectTransform& knob = ui.AddRect("Knob", base, {0.5f, 0.5f}, {120, 120});
        joystick = &area.GetSceneObject().AddComponent<FloatingJoystick>();
        joystick->SetBase(&base);
        joystick->SetKnob(&knob);
        joystick->SetRadius(150);
        baseRect = &base;
        knobRect = &knob;
        ui.host.Step(1);
    }

    // These point at components owned by the scene, so they are valid from SetUp until the
    // fixture's scene is destroyed.
    FloatingJoystick* joystick = nullptr;
    RectTransform* baseRect = nullptr;
    RectTransform* knobRect = nullptr;
};

TEST_F(JoystickTest, AppearsUnderTheFingerAndGivesTheKnobOffsetOverItsRadius) {
    EXPECT_FALSE(baseRect->GetSceneObject().ActiveSelf());
    ui.Finger({300, 500}, true);
    EXPECT_TRUE(baseRect->GetSceneObject().ActiveSelf());
    // The base is anchored at the centre of the area, so its anchored position is the finger minus
    // (540, 960), here (-240, -460).
    EXPECT_NEAR(baseRect->AnchoredPosition().x, 300 - 540, 1e-3);
    EXPECT_NEAR(baseRect->AnchoredPosition().y, 500 - 960, 1e-3);
    // The finger is 75 pixels right of where it went down, and 75 / 150 = 0.5.
    ui.Finger({375, 500}, true);
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-4);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-4);
    // This is 300 pixels below the press point, twice the radius, so the value stops at -1 and the
    // knob at -150.
    ui.Finger({300, 200}, true);
    EXPECT_NEAR(joystick->Vertical(), -1.0f, 1e-4) << "clamped at the radius";
    EXPECT_NEAR(knobRect->AnchoredPosition().y, -150, 1e-3);
    // The offset (300, 300) is about 424 long. The clamp works on the length and not per axis, so
    // the value is a unit vector along the diagonal.
    ui.Finger({300 + 300, 500 + 300}, true);
    EXPECT_NEAR(glm::length(joystick->Value()), 1.0f, 1e-4);
    ui.Finger({300, 500}, false);
    EXPECT_EQ(joystick->Value(), glm::vec2(0.0f));
    EXPECT_FALSE(baseRect->GetSceneObject().ActiveSelf());
}

TEST_F(JoystickTest, SmallMovesBeforeADragCount) {
    ui.Finger({500, 500}, true);
    // A move of 9 pixels must already give 9 / 150 = 0.06 and not be held back as too short.
    ui.Finger({509, 500}, true);
    EXPECT_NEAR(joystick->Horizontal(), 9.0f / 150.0f, 1e-4);
}

TEST_F(JoystickTest, AnswersKeysAndTheGamepadWithoutAFinger) {
    struct KeyCase {
        std::vector<KeyCode> keys;
        glm::vec2 expected;
    };
    // One over the square root of two: two keys held together give a diagonal of length 1, so
    // moving diagonally is no faster than along an axis.
    const float d = 0.70710678f;
    const KeyCase cases[] = {
        {{KeyCode::D}, {1, 0}},
        {{KeyCode::A, KeyCode::W}, {-d, d}},
        {{KeyCode::DownArrow}, {0, -1}},
        {{KeyCode::RightArrow, KeyCode::UpArrow}, {d, d}},
    };
    for (const KeyCase& c : cases) {
        for (KeyCode key : c.keys) {
            Input::SetKey(key, true);
        }
        ui.host.Step(1);
        EXPECT_NEAR(joystick->Horizontal(), c.expected.x, 1e-4);
        EXPECT_NEAR(joystick->Vertical(), c.expected.y, 1e-4);
        for (KeyCode key : c.keys) {
            Input::SetKey(key, false);
        }
        // The frame after the release must bring the value back to zero, which also lets the next
        // case start from rest.
        ui.host.Step(1);
        EXPECT_EQ(joystick->Value(), glm::vec2(0.0f));
    }
    Input::SetGamepadStick({0.0f, -0.8f});
    ui.host.Step(1);
    EXPECT_NEAR(joystick->Vertical(), -0.8f, 1e-3);
    Input::SetGamepadStick({0.0f, 0.0f});
    // The finger rests where it went down, so its own offset is zero. If the D key were read as
    // well, the value would be 1.
    ui.Finger({500, 500}, true);
    Input::SetKey(KeyCode::D, true);
    ui.host.Step(1);
    EXPECT_EQ(joystick->Horizontal(), 0.0f) << "a finger on the joystick wins over keys";
}

TEST_F(UiPointerTest, ScrollSnapMovesOnePanelPerSwipeAndSnaps) {
    RectTransform& view = ui.AddRect("View", lower, {0.5f, 0.5f}, {1000, 800});
    view.GetSceneObject().AddComponent<UiImage>();
    RectTransform& content = ui.AddRect("Content", view, {0, 1}, {0, 0});
    for (int i = 0; i < 3; ++i) {
        // The panels start at 10 by 10. The offsets expected below, 1000 per panel, are multiples
        // of the view's width and not of this size.
        ui.AddRect("Panel" + std::to_string(i), content, {0, 1}, {10, 10});
    }
    auto& snap = view.GetSceneObject().AddComponent<ScrollSnap>();
    snap.SetContent(&content);
    snap.Refresh();
    int changes = 0;
    // Subscribed after Refresh, so the count covers just the changes made by the swipe.
    snap.OnPanelChanged().Add([&] { ++changes; });

    // The swipe covers 200 pixels to the left, a fifth of the view's width, and that is enough to
    // move on by one panel.
    ui.Finger({700, 960}, true);
    ui.Finger({600, 960}, true);
    ui.Finger({500, 960}, true);
    ui.Finger({500, 960}, false);
    // Gives the content 30 frames to come to rest, since the position is compared to within 0.01.
    ui.host.Step(30);
    EXPECT_EQ(snap.CurrentPanel(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(content.AnchoredPosition().x, -1000, 1e-2);

    // With three panels the last index is 2, so a request for 7 ends there, at -2000.
    snap.GoToPanel(7);
    ui.host.Step(30);
    EXPECT_EQ(snap.CurrentPanel(), 2);
    EXPECT_NEAR(content.AnchoredPosition().x, -2000, 1e-2);
}

} // namespace
} // namespace engine
