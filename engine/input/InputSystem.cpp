/*
 * Turns SDL's queued events into calls on `Input`'s setters, once per `PollInput`. The poll takes
 * each event off SDL's queue and hands it to `OnEvent`, which picks a handler by type; the handler
 * translates SDL's codes and coordinates into the engine's and passes them on. Buttons, keys and
 * fingers arrive as events, while the stick is read as a state after the queue is drained. Between
 * polls the object keeps the open pad and the table that gives each SDL finger a small id.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Below this lean the stick reads zero; beyond it the value is rescaled to start from zero.
constexpr float kStickDeadZone = 0.19f;

// Letters, digits and F1 to F12 are mapped by offset, so `KeyCode` must keep each of these runs
// contiguous and in SDL's order: `SDLK_c` is 2 past `SDLK_a` and becomes `A` + 2. Keys outside the
// runs and the switch give `None`, which `OnKey` drops.
KeyCode FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

// Window coordinates (top-left origin) to screen pixels (bottom-left origin).
glm::vec2 ToScreen(Uint32 windowId, float x, float y) {
    // The window's size can differ from the screen's pixel size, as on high-density displays, so
    // positions are scaled by the ratio. With a window 600 high and a screen of 1200, y = 100
    // becomes 1200 - 100 * 2 = 1000. An unknown window id keeps the screen's own size, a ratio of
    // 1.
    int width = Screen::Width();
    int height = Screen::Height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &width, &height);
    }
    // A zero size would divide by zero; the scale is 1 then.
    const float sx = width > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(width) : 1.0f;
    const float sy = height > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(height) : 1.0f;
    return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
}

// SDL's axis runs from -32768 to 32767, so full negative lean comes out a hair below -1;
// `ApplyDeadZone` caps the length at 1.
float StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

glm::vec2 ApplyDeadZone(glm::vec2 stick) {
    const float lean = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (lean < kStickDeadZone) {
        return glm::vec2(0.0f);
    }
    const float scaled = std::min(1.0f, (lean - kStickDeadZone) / (1.0f - kStickDeadZone));
    return stick / lean * scaled;
}

// Buttons without a counterpart in `GamepadButton` give no value, and `OnControllerButton` then
// leaves `Input` untouched.
std::optional<GamepadButton> ButtonFromSdl(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DPadRight;
    default:
        return std::nullopt;
    }
}

// Key presses and releases; repeats of a held key are not new presses.
void OnKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return;
    }
    const KeyCode code = FromSdl(key.keysym.sym);
    if (code != KeyCode::None) {
        Input::SetKey(code, key.type == SDL_KEYDOWN);
    }
}

// The mouse events SDL makes up from touches are skipped: the fingers report those themselves.
void OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which != SDL_TOUCH_MOUSEID) {
        Input::SetMousePosition(
            ToScreen(motion.windowID, static_cast<float>(motion.x), static_cast<float>(motion.y)));
    }
}

int MouseButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

void OnMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which != SDL_TOUCH_MOUSEID) {
        // The position goes in before the button, so a press or release finds the pointer where
        // the click happened even if no motion event came first.
        Input::SetMousePosition(
            ToScreen(button.windowID, static_cast<float>(button.x), static_cast<float>(button.y)));
        Input::SetMouseButton(MouseButtonIndex(button.button), button.type == SDL_MOUSEBUTTONDOWN);
    }
}

} // namespace

// The pad is closed before the controller subsystem that owns it is shut down. The subsystem is
// quit only if this object started it, as SDL counts starts and quits.
InputSystem::~InputSystem() {
    if (gamepad != nullptr) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad));
    }
    if (gamepadStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Gives the id under which `Input` knows an SDL finger, or -1 for an unknown one when `create` is
// false. SDL's finger ids can be large and arbitrary, so a new finger gets the lowest free id from
// 1 up: with 1 and 3 taken it gets 2.
int InputSystem::FingerFor(std::int64_t sdlFinger, bool create) {
    for (const FingerSlot& slot : fingerSlots) {
        if (slot.sdlFinger == sdlFinger) {
            return slot.id;
        }
    }
    if (!create) {
        return -1;
    }
    int id = 1; // 0 is the mouse
    while (std::any_of(fingerSlots.begin(), fingerSlots.end(),
                       [id](const FingerSlot& s) { return s.id == id; })) {
        ++id;
    }
    fingerSlots.push_back({sdlFinger, id});
    return id;
}

void InputSystem::OnFinger(const SDL_TouchFingerEvent& finger) {
    // SDL gives touch positions as fractions of the window from the top-left corner, hence the
    // flip: y = 0.25 on a screen 800 high is 600 from the bottom.
    const glm::vec2 position(finger.x * static_cast<float>(Screen::Width()),
                             (1.0f - finger.y) * static_cast<float>(Screen::Height()));
    // Only a finger going down may claim an id; a move or lift of a finger not in the table is
    // ignored.
    const int id = FingerFor(finger.fingerId, finger.type == SDL_FINGERDOWN);
    if (id >= 0) {
        Input::SetFinger(id, position, finger.type != SDL_FINGERUP);
    }
    // The slot is freed after the lift has been reported, since the lookup above still needs it.
    // From here on the id can go to another finger.
    if (finger.type == SDL_FINGERUP) {
        std::erase_if(fingerSlots, [&](const FingerSlot& s) { return s.sdlFinger == finger.fingerId; });
    }
}

// The first pad plugged in is the one read; unplugging it lets the stick go back to rest.
void InputSystem::OnControllerDevice(const SDL_ControllerDeviceEvent& device) {
    if (device.type == SDL_CONTROLLERDEVICEADDED) {
        if (gamepad == nullptr) {
            // For an added device `which` is an index into the present devices, but for a removed
            // one it is the instance id compared below; the two are not interchangeable. If
            // opening fails, `gamepad` stays null and the next added pad is tried.
            gamepad = SDL_GameControllerOpen(device.which);
        }
        return;
    }
    auto* pad = static_cast<SDL_GameController*>(gamepad);
    if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == device.which) {
        SDL_GameControllerClose(pad);
        gamepad = nullptr;
        Input::ReleaseGamepad();
    }
}

// Buttons of any pad count: a player picking up a second pad expects it to work.
void InputSystem::OnControllerButton(const SDL_ControllerButtonEvent& button) {
    if (const auto code = ButtonFromSdl(static_cast<SDL_GameControllerButton>(button.button))) {
        Input::SetGamepadButton(*code, button.type == SDL_CONTROLLERBUTTONDOWN);
    }
}

// The type decides which member of the event union is valid, so each case must read the member
// that belongs to it.
void InputSystem::OnEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        OnMouseMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event.button);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        OnFinger(event.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        OnControllerDevice(event.cdevice);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        OnControllerButton(event.cbutton);
        break;
    default:
        break;
    }
}

void InputSystem::PollInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (!gamepadStarted) {
        // Tried again on the next poll if it fails. Starting it before the pump lets pads that
        // were already plugged in show up as added devices.
        gamepadStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    SDL_PumpEvents();
    Input::SetPolling(true);
    SDL_Event event;
    // The range starts at `SDL_KEYDOWN`, above the quit and window events, which therefore stay
    // queued for the window. Events in the range that `OnEvent` has no case for are removed and
    // dropped.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_LASTEVENT) > 0) {
        OnEvent(event);
    }
    // Read after the queue is drained, so a pad added in this poll counts at once and a removed
    // one is no longer touched. It must also stay ahead of `SetPolling(false)` to count in the
    // current frame.
    if (auto* pad = static_cast<SDL_GameController*>(gamepad)) {
        // Stick y grows downwards on the pad; ours grows up.
        Input::SetGamepadStick(ApplyDeadZone(glm::vec2(StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                                                       -StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))));
    }
    Input::SetPolling(false);
}

} // namespace engine
