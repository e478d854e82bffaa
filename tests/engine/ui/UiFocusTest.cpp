/*
 * Drives keyboard, gamepad and pointer input through whole frames and checks which control has the
 * focus and which buttons were clicked. Press holds an input for one frame and releases it for the
 * next, so that presses stay separate; tests that need a held or drifting stick set it and step
 * the host themselves. Cases in a table run as a chain, each starting from the focus the one
 * before it left, so their order matters.
 */
#include "UiTestScene.h"

#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

using testsupport::UiTestScene;

/// Five buttons on the top canvas: a 2 x 2 grid with a fifth far down on the right, and one button on a
/// canvas below that must never take the focus.
class UiFocusTest : public testing::Test {
protected:
    void SetUp() override {
        // The map iterates by name, from BottomLeft to TopRight, so the buttons are created in an
        // order that differs from the reading order the tests expect. Positions are units from the
        // canvas centre with y pointing up.
        for (const auto& [name, position] : std::map<std::string, glm::vec2>{{"TopLeft", {-250, 300}},
                                                                             {"TopRight", {250, 300}},
                                                                             {"BottomLeft", {-250, 0}},
                                                                             {"BottomRight", {250, 0}},
                                                                             {"Far", {300, -700}}}) {
            buttons[name] = &AddButton(name, upper, position);
        }
        // Left out of the buttons map, so loops over that map reach just the upper canvas; its
        // clicks are still counted, under "Lower".
        AddButton("Lower", lower, {0, 0});
        ui.host.Step(1);
    }

    Button& AddButton(const std::string& name, Canvas& canvas, const glm::vec2& position) {
        UiImage& image = ui.AddImage(name, canvas, {0.5f, 0.5f}, {300, 150}, position);
        Button& button = image.GetSceneObject().AddComponent<Button>();
        // The name is captured by copy because the callback outlives this call. A clicks entry
        // first appears when its button is clicked, so an empty map means that nothing was clicked
        // at all.
        button.OnClick().Add([this, name] { clicks[name]++; });
        return button;
    }
    /// One frame with the input pressed, one with it released.
    void Press(const std::function<void(bool)>& input) {
        input(true);
        ui.host.Step(1);
        input(false);
        ui.host.Step(1);
    }
    static std::function<void(bool)> Key(KeyCode key) {
        return [key](bool down) { Input::SetKey(key, down); };
    }
    static std::function<void(bool)> Pad(GamepadButton button) {
        return [button](bool down) { Input::SetGamepadButton(button, down); };
    }
    static std::function<void(bool)> Stick(glm::vec2 lean) {
        // Releasing returns the stick to the centre, which re-arms it for the next lean.
        return [lean](bool down) { Input::SetGamepadStick(down ? lean : glm::vec2(0.0f)); };
    }
    std::string FocusedName() const {
        const Selectable* focused = UISystem::Current().Focused();
        return focused != nullptr ? focused->GetSceneObject().Name() : "none";
    }

    UiTestScene ui;
    // The second argument orders the canvases: the one with 4 lies above the one with 2.
    Canvas& lower = ui.AddCanvas("Lower", 2);
    Canvas& upper = ui.AddCanvas("Upper", 4);
    std::map<std::string, Button*> buttons;
    std::map<std::string, int> clicks;
};

TEST_F(UiFocusTest, TheFirstMoveFocusesTheFirstControlInReadingOrder) {
    Press(Key(KeyCode::DownArrow));
    EXPECT_EQ(FocusedName(), "TopLeft") << "the first press shows the focus without moving it";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFocusTest, KeysPadAndStickMoveTheFocusToTheNearestControlThatWay) {
    struct Case {
        const char* input;
        std::function<void(bool)> press;
        const char* expected;
    };
    // Far is 550 units to the right of BottomLeft but is the one upper button below it, so stick
    // down reaches it. Going up from Far finds BottomRight, just 50 units to the side, and not the
    // left column.
    const Case cases[] = {
        {"right arrow", Key(KeyCode::RightArrow), "TopRight"},
        {"S", Key(KeyCode::S), "BottomRight"},
        {"d-pad left", Pad(GamepadButton::DPadLeft), "BottomLeft"},
        {"left again: nothing further", Key(KeyCode::LeftArrow), "BottomLeft"},
        {"stick down", Stick({0.1f, -0.9f}), "Far"},
        {"W", Key(KeyCode::W), "BottomRight"},
        {"d-pad up", Pad(GamepadButton::DPadUp), "TopRight"},
        {"A", Key(KeyCode::A), "TopLeft"},
        {"stick right", Stick({0.8f, 0.2f}), "TopRight"},
        {"up arrow: nothing above", Key(KeyCode::UpArrow), "TopRight"},
    };
    Press(Key(KeyCode::DownArrow));
    ASSERT_EQ(FocusedName(), "TopLeft");
    for (const Case& c : cases) {
        Press(c.press);
        EXPECT_EQ(FocusedName(), c.expected) << c.input;
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(UiFocusTest, AHeldStickMovesOncePerLean) {
    Press(Key(KeyCode::DownArrow));
    Input::SetGamepadStick({0.0f, -1.0f});
    ui.host.Step(30);
    EXPECT_EQ(FocusedName(), "BottomLeft") << "one step down, however long it is held";
    // A single frame at the centre is enough to re-arm the stick for a second step down.
    Input::SetGamepadStick({0.0f, 0.0f});
    ui.host.Step(1);
    Input::SetGamepadStick({0.0f, -1.0f});
    ui.host.Step(1);
    EXPECT_EQ(FocusedName(), "Far");
}

TEST_F(UiFocusTest, TabAndShiftTabStepThroughReadingOrderAndWrapAround) {
    // Shift is set before Tab and both change between the same two frames, so the UI meets them as
    // one combination.
    const auto shiftTab = [](bool down) {
        Input::SetKey(KeyCode::LeftShift, down);
        Input::SetKey(KeyCode::Tab, down);
    };
    struct Case {
        const char* input;
        std::function<void(bool)> press;
        const char* expected;
    };
    // Reading order: TopLeft, TopRight, BottomLeft, BottomRight, Far.
    const Case cases[] = {
        {"first Shift+Tab: the last control", shiftTab, "Far"},
        {"Tab past the last: the first", Key(KeyCode::Tab), "TopLeft"},
        {"Shift+Tab before the first: the last", shiftTab, "Far"},
        {"Shift+Tab", shiftTab, "BottomRight"},
        {"Tab", Key(KeyCode::Tab), "Far"},
    };
    for (const Case& c : cases) {
        Press(c.press);
        EXPECT_EQ(FocusedName(), c.expected) << c.input;
    }
}

TEST_F(UiFocusTest, TheStickMovesOnlyPastAFirmLeanAndReArmsOnlyNearTheCentre) {
    Press(Key(KeyCode::DownArrow));
    ASSERT_EQ(FocusedName(), "TopLeft");
    struct Case {
        float lean;
        const char* expected;
    };
    // Drift never moves; between the thresholds the stick neither moves nor re-arms.
    const Case leans[] = {{0.3f, "TopLeft"},    {0.55f, "TopLeft"},    {0.6f, "BottomLeft"},
                          {0.4f, "BottomLeft"}, {0.9f, "BottomLeft"},  {0.31f, "BottomLeft"},
                          {1.0f, "BottomLeft"}, {0.29f, "BottomLeft"}, {0.7f, "Far"}};
    // The stick goes straight from lean to lean without a stop at the centre. 0.6 moves down; 0.4
    // and 0.31 are not low enough to re-arm, so 0.9 and 1.0 do nothing; 0.29 re-arms and 0.7 moves
    // again. This pins the move threshold between 0.55 and 0.6 and the re-arm threshold between
    // 0.29 and 0.31.
    for (const Case& c : leans) {
        Input::SetGamepadStick({0.0f, -c.lean});
        ui.host.Step(1);
        EXPECT_EQ(FocusedName(), c.expected) << c.lean;
    }
}

TEST_F(UiFocusTest, ReturnSpaceAndPadAPressTheFocusedControl) {
    // Tab gives the first focus to TopLeft and the arrow moves it on, so the three presses below
    // must follow the focus and not hit the first control.
    Press(Key(KeyCode::Tab));
    Press(Key(KeyCode::RightArrow));
    Press(Key(KeyCode::Return));
    Press(Key(KeyCode::Space));
    Press(Pad(GamepadButton::A));
    EXPECT_EQ(clicks["TopRight"], 3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiFocusTest, ASubmitWithNothingFocusedOnlyShowsTheFocus) {
    Press(Pad(GamepadButton::A));
    EXPECT_EQ(FocusedName(), "TopLeft");
    EXPECT_TRUE(clicks.empty()) << "a press must not hit a control the player has not seen focused";
}

TEST_F(UiFocusTest, WithoutControlsOnTopTheDirectionKeysAreLeftToTheGame) {
    // The top canvas's controls go away (a closed window): the canvas below has one, and takes over;
    // once it is not interactable either, nothing has the focus and nothing is pressed.
    upper.GetSceneObject().SetActive(false);
    ui.host.Step(1);
    Press(Key(KeyCode::RightArrow));
    EXPECT_EQ(FocusedName(), "Lower");
    lower.GetSceneObject().AddComponent<CanvasGroup>().SetInteractable(false);
    // The focus is cleared by hand, so that "none" at the end shows that neither the arrow nor
    // Return could bring it back.
    UISystem::Current().SetFocused(nullptr);
    ui.host.Step(1);
    Press(Key(KeyCode::RightArrow));
    Press(Key(KeyCode::Return));
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFocusTest, PointerOnlyControlsNeverTakeTheFocus) {
    // A top canvas of pointer-only controls (a pause button over play) counts as one without controls.
    for (auto& [name, button] : buttons) {
        button->SetNavigable(false);
    }
    Press(Key(KeyCode::RightArrow));
    EXPECT_EQ(FocusedName(), "Lower");
    // The focus is on Lower at this point, so the next press also shows it returning to the upper
    // canvas.
    buttons["TopLeft"]->SetNavigable(true);
    Press(Key(KeyCode::RightArrow));
    EXPECT_EQ(FocusedName(), "TopLeft") << "one navigable control is enough for the canvas to take part";
}

TEST_F(UiFocusTest, APointerPressMovesTheFocusToTheControlPressed) {
    Press(Key(KeyCode::DownArrow));
    ASSERT_EQ(FocusedName(), "TopLeft");
    // The canvas is the screen at one pixel per unit; the buttons sit about its centre.
    ui.Tap({540 + 250, 960});
    // The tap at (790, 960) hits the centre of BottomRight, 250 units right of the middle.
    EXPECT_EQ(FocusedName(), "BottomRight");
    EXPECT_EQ(clicks["BottomRight"], 1);
    Press(Key(KeyCode::UpArrow));
    EXPECT_EQ(FocusedName(), "TopRight") << "the keys go on from the pressed control";

    buttons["BottomLeft"]->SetNavigable(false);
    ui.Tap({540 - 250, 960});
    EXPECT_EQ(FocusedName(), "TopRight") << "a pointer-only control never takes the focus";
    // An x of 540 runs through the gap between the left column, which ends at 440, and the right
    // one, which starts at 640.
    ui.Tap({540, 1800});
    EXPECT_EQ(FocusedName(), "TopRight") << "a press on no control leaves the focus";
}

TEST_F(UiFocusTest, TheFocusedControlIsDrawnWithAFrame) {
    UISystem& system = UISystem::Current();
    // Counted before the focus is set: the frame's vertices come after the plain ones, so the loop
    // below can start at this index and measure the frame alone.
    const std::size_t plain = system.BuildDrawList().Vertices().size();
    system.SetFocused(buttons["TopRight"]);
    const DrawList& focused = system.BuildDrawList();
    ASSERT_EQ(focused.Vertices().size(), plain + 16) << "four bars of four corners";
    // The frame lies just outside the button: 300 x 150 canvas units at (250, 300) from the centre.
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (std::size_t i = plain; i < focused.Vertices().size(); ++i) {
        lo = glm::min(lo, focused.Vertices()[i].position);
        hi = glm::max(hi, focused.Vertices()[i].position);
    }
    const float scale = upper.ScaleFactor();
    const glm::vec2 centre = (glm::vec2(540, 960) + glm::vec2(250, 300)) * scale;
    // The 28 is 14 units on each side, so the frame measures 328 x 178 units before scaling and
    // shares the button's centre.
    EXPECT_NEAR(hi.x - lo.x, (300 + 28) * scale, 0.5f);
    EXPECT_NEAR(hi.y - lo.y, (150 + 28) * scale, 0.5f);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, centre.x, 0.5f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, centre.y, 0.5f);
}

} // namespace
} // namespace engine
