/*
 * Sets keys, axes, mouse and fingers directly on Input and checks what a game would read frame by
 * frame. Setters change the global state between frames, and host.Step turns those changes into
 * per-frame facts such as key down, key up, eased axes and touch phases. Raw and pinned axes need
 * no step and can be read straight after the setter.
 */
#include "engine/input/Input.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

TEST(Input, RawAxesComeFromLetterAndArrowKeys) {
    engine::Host host;
    struct Case {
        KeyCode key;
        float horizontal;
        float vertical;
    };
    // The last row is a control: Q drives neither axis, so both must stay at zero.
    const Case cases[] = {
        {KeyCode::A, -1, 0},         {KeyCode::LeftArrow, -1, 0}, {KeyCode::D, 1, 0},
        {KeyCode::RightArrow, 1, 0}, {KeyCode::W, 0, 1},          {KeyCode::UpArrow, 0, 1},
        {KeyCode::S, 0, -1},         {KeyCode::DownArrow, 0, -1}, {KeyCode::Q, 0, 0},
    };
    for (const Case& c : cases) {
        Input::SetKey(c.key, true);
        host.Step(1);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << static_cast<int>(c.key);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << static_cast<int>(c.key);
        // Released before the next row, or its key would add to the axis values that row expects.
        Input::SetKey(c.key, false);
    }
    Input::SetKey(KeyCode::A, true);
    Input::SetKey(KeyCode::RightArrow, true);
    // Read without a step: A gives -1 and RightArrow +1, and the two sum to 0.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "opposite keys cancel";
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
}

TEST(Input, EasedAxisRisesAtThreeUnitsPerSecondAndSnapsOnReversal) {
    engine::Host host; // 1/45 s frames
    Input::SetKey(KeyCode::D, true);
    host.Step(1);
    // One frame at three units per second: 3 * 1/45 = 0.0667.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 45.0f, 1e-5f);
    host.Step(20);
    // At that rate 15 frames reach 1, so after 21 the value has stopped at its limit and can be
    // compared exactly.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::SetKey(KeyCode::D, false);
    Input::SetKey(KeyCode::A, true);
    host.Step(1);
    // The opposite key drops the old value to zero before easing: the result is 0 - 0.0667, where
    // easing down from 1 would give 0.9333.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 45.0f, 1e-5f);
}

TEST(Input, PinnedAxesAndTheStickOverrideKeys) {
    engine::Host host;
    Input::SetAxis("Vertical", 0.5f);
    Input::SetKey(KeyCode::S, true);
    // S is held and would give -1, but the pinned value wins for both the eased and the raw
    // reading.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    Input::ClearAxis("Vertical");
    // S was never released, so it shows again as soon as the pin is cleared.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    Input::SetGamepadStick(glm::vec2(0.7f, 0));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.7f);
    Input::SetAxis("Horizontal", 3.0f);
    // The pin also beats the stick, which still stands at 0.7; 3.0 is cut to 1.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "pinned values are clamped";
}

TEST(Input, KeyDownAndUpLastOneFrameAfterTheyHappen) {
    engine::Host host;
    host.Step(1);
    Input::SetKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "between frames it belongs to the next one";
    host.Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    host.Step(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::SetKey(KeyCode::Space, false);
    host.Step(1);
    // A release is reported like a press: by the step after it, and in that same frame the key no
    // longer counts as held.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(Input, TheMouseIsAFingerWithPhasesFrameByFrame) {
    engine::Host host;
    host.AddSubsystem<engine::InputSystem>(); // no video here: it pumps nothing
    Input::SetMousePosition(glm::vec2(10, 20));
    Input::SetMouseButton(0, true);
    host.Step(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    host.Step(1);
    // Still held but not moved since the last step.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SetMousePosition(glm::vec2(15, 20));
    host.Step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement between the two steps: (15, 20) - (10, 20) = (5, 0).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
    Input::SetMouseButton(0, false);
    host.Step(1);
    // The lifted finger stays in the list for one frame so that its end can be seen; the next step
    // removes it, and index 0 is then out of range.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    host.Step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), engine::ArgumentOutOfRangeError);
}

// Press and release both arrive before a step. The end is held back one frame, so a reader that
// looks once per frame sees Began and then Ended and misses neither. GetTouch takes a position in
// the list, so finger 3 is touch 0.
TEST(Input, ATapWithinOneFrameBeginsAndThenEnds) {
    engine::Host host;
    Input::SetFinger(3, glm::vec2(1, 1), true);
    Input::SetFinger(3, glm::vec2(1, 1), false);
    host.Step(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    host.Step(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    host.Step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

} // namespace
