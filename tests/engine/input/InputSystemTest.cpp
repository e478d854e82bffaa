/*
 * Pushes made-up controller events into SDL's queue and checks what Input reports after each host
 * step. An event travels from PushButton through the queue to the input system, which passes it on
 * to Input during the step, so every expectation needs a step after the push. Input is global
 * state, so the fixture resets it before and after each test. The last test leaves SDL out and
 * sets the pad state directly.
 */
#include "engine/input/InputSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

using engine::GamepadButton;
using engine::Input;

/// The input system over SDL's real event queue (offscreen video: no display needed).
class InputSystemTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver while the subsystem starts, so the hint has to be set before
        // the next call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Input::Reset();
        host.AddSubsystem<engine::InputSystem>();
        host.Step(1); // opens the game controller subsystem
    }
    void TearDown() override {
        Input::Reset();
        // Gives back the reference taken in SetUp. The host is a member, so it is destroyed only
        // after this has run.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Queues one button event. SDL copies it, so the local may go out of scope, and SDL_PushEvent
    // returns 1 only if the event was queued: 0 means filtered out and a negative number an error.
    static void PushButton(SDL_GameControllerButton button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.type = event.type;
        // The test opens no controller under this id; the events alone have to move the button
        // state.
        event.cbutton.which = 7;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    engine::Host host;
};

TEST_F(InputSystemTest, ControllerButtonEventsPressAndReleasePadButtons) {
    const struct {
        SDL_GameControllerButton sdl;
        GamepadButton button;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
                 {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
                 {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder}};
    // Each button goes through three steps: pressed (down and held), still pressed (held only),
    // released (up and no longer held). It ends released, so the next case starts with no button
    // held.
    for (const auto& c : cases) {
        const int name = static_cast<int>(c.button);
        PushButton(c.sdl, true);
        host.Step(1);
        EXPECT_TRUE(Input::GetGamepadButtonDown(c.button)) << name;
        EXPECT_TRUE(Input::GetGamepadButton(c.button)) << name;
        host.Step(1);
        EXPECT_FALSE(Input::GetGamepadButtonDown(c.button)) << "down lasts one frame: " << name;
        EXPECT_TRUE(Input::GetGamepadButton(c.button)) << name;
        PushButton(c.sdl, false);
        host.Step(1);
        EXPECT_TRUE(Input::GetGamepadButtonUp(c.button)) << name;
        EXPECT_FALSE(Input::GetGamepadButton(c.button)) << name;
    }
}

TEST_F(InputSystemTest, ButtonsOutsideTheStandardPadAreIgnored) {
    PushButton(SDL_CONTROLLER_BUTTON_MISC1, true);
    host.Step(1);
    // Walks each value below Count, so a press wrongly mapped to some other pad button would show
    // up too.
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        EXPECT_FALSE(Input::GetGamepadButton(static_cast<GamepadButton>(b))) << b;
    }
}

TEST(Input, ReleasingThePadLetsGoOfItsButtonsAndStick) {
    Input::Reset();
    Input::SetGamepadButton(GamepadButton::A, true);
    Input::SetGamepadStick({0.5f, 0.5f});
    Input::ReleaseGamepad();
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_EQ(Input::GamepadStick(), glm::vec2(0.0f));
    // Count is one past the last button, so it is refused as an argument and not read as a
    // released button.
    EXPECT_THROW(Input::GetGamepadButton(GamepadButton::Count), engine::ArgumentOutOfRangeError);
}

} // namespace
