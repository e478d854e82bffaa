/*
 * Keeps one shared input state, written by the Set methods and read by the Get methods. Presses
 * and releases store the number of the frame they belong to, and the down and up queries compare
 * it with the current frame, so nothing has to be cleared between frames. SetPolling decides
 * whether an event counts for this frame or the next. Touches and eased axes are worked out at the
 * first read in a frame and reused for the rest of it. The left mouse button also acts as a
 * finger, so touch code works with a mouse.
 */
#include "engine/input/Input.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>

namespace engine {

namespace {

// Units per second the eased keyboard axes move by.
constexpr float kAxisSpeed = 3.0f;
// The mouse is finger 0; screen touches take the next free ids.
constexpr int kMouseFinger = 0;

// A button's present state and the frames of its last press and release; -1 means it has not
// happened yet.
struct KeyState {
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};

struct Finger {
    int id = 0;
    glm::vec2 position{0.0f};
    // Where the finger was when the touches were last refreshed; the next deltaPosition is
    // measured from here.
    glm::vec2 framePosition{0.0f};
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
    bool held = false;
};

struct State {
    std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    std::array<KeyState, 3> mouseButtons{};
    glm::vec2 mousePosition{0.0f};
    // Pinned axis values, at most one entry per name.
    std::vector<std::pair<std::string, float>> axisOverrides;
    std::array<float, 2> eased{0.0f, 0.0f};
    std::int64_t easedFrame = -1;
    double easedTime = 0.0;
    std::vector<Finger> fingers;
    // The touches as reported for touchesFrame, rebuilt from fingers at most once per frame.
    std::vector<Touch> touches;
    std::int64_t touchesFrame = -1;
    glm::vec2 stick{0.0f};
    std::array<KeyState, static_cast<std::size_t>(GamepadButton::Count)> padButtons{};
    bool polling = false;
    bool resetRegistered = false;
};

State& Current() {
    static State state;
    // Access to the state goes through here, so the reset is registered no later than the first
    // use.
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        StaticResets::Register([] { Input::Reset(); });
    }
    return state;
}

// Input given while the subsystem pumps events belongs to this frame; anything else to the next.
std::int64_t EventFrame() {
    // With polling off, a key set during frame 10 is stamped 11, so GetKeyDown is true throughout
    // frame 11 whatever order the readers run in.
    return Current().polling ? Time::FrameCount() : Time::FrameCount() + 1;
}

KeyState& Key(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= static_cast<std::size_t>(KeyCode::Count)) {
        throw ArgumentOutOfRangeError("Unknown key.", "key");
    }
    return Current().keys[index];
}

KeyState& PadButton(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (index >= static_cast<std::size_t>(GamepadButton::Count)) {
        throw ArgumentOutOfRangeError("Unknown gamepad button.", "button");
    }
    return Current().padButtons[index];
}

KeyState* MouseButton(int button) {
    // Unlike keys and gamepad buttons, an unknown mouse button is no error: null makes the queries
    // answer false and the setter do nothing.
    if (button < 0 || button > 2) {
        return nullptr;
    }
    return &Current().mouseButtons[static_cast<std::size_t>(button)];
}

void Press(KeyState& state, bool down) {
    // A repeated press is dropped, so a key the system auto-repeats counts as pressed once. A
    // press and release within one frame stamp the same number: the down and up queries are then
    // both true while held is already false.
    if (state.held == down) {
        return;
    }
    state.held = down;
    (down ? state.downFrame : state.upFrame) = EventFrame();
}

int AxisIndex(std::string_view name) {
    if (name == "Horizontal") {
        return 0;
    }
    if (name == "Vertical") {
        return 1;
    }
    return -1;
}

float KeyAxis(int axis) {
    auto held = [](KeyCode a, KeyCode b) { return Key(a).held || Key(b).held; };
    const bool positive =
        axis == 0 ? held(KeyCode::D, KeyCode::RightArrow) : held(KeyCode::W, KeyCode::UpArrow);
    const bool negative =
        axis == 0 ? held(KeyCode::A, KeyCode::LeftArrow) : held(KeyCode::S, KeyCode::DownArrow);
    // Opposite keys cancel out: D and A held together give 0.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// The returned pointer leads into the list, so it holds only until an override is added or
// removed.
const float* Override(std::string_view name) {
    for (const auto& [axis, value] : Current().axisOverrides) {
        if (axis == name) {
            return &value;
        }
    }
    return nullptr;
}

void AdvanceEasing() {
    State& state = Current();
    const std::int64_t frame = Time::FrameCount();
    if (state.easedFrame == frame) {
        return;
    }
    // Eased by the real time since the last read, so reading rarely loses nothing.
    const double now = Time::RealtimeSinceStartup();
    // The first read has no earlier time to measure from and takes the frame's own delta.
    const double elapsed = state.easedFrame < 0 ? Time::UnscaledDeltaTime() : now - state.easedTime;
    state.easedFrame = frame;
    state.easedTime = now;
    // At most one second counts, a step of 3, which is already more than the whole way from -1 to
    // 1.
    const float step = kAxisSpeed * static_cast<float>(std::clamp(elapsed, 0.0, 1.0));
    for (int axis = 0; axis < 2; ++axis) {
        float& value = state.eased[static_cast<std::size_t>(axis)];
        const float raw = KeyAxis(axis);
        if (raw != 0.0f && value * raw < 0.0f) {
            value = 0.0f; // a reversal starts from the middle
        }
        // Moves towards raw without passing it. With 0.1 s elapsed the step is 0.3: a held D takes
        // 0 to 0.3 and 0.8 to 1, and after release 0.2 falls to 0.
        value = raw > value ? std::min(raw, value + step) : std::max(raw, value - step);
    }
}

// Prefers whichever leans further: the keys or the stick.
float Combine(float keys, float stick) {
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

void RefreshTouches() {
    State& state = Current();
    const std::int64_t frame = Time::FrameCount();
    if (state.touchesFrame == frame) {
        return;
    }
    state.touchesFrame = frame;
    // A finger released in an earlier frame has had its turn to be reported as Ended and goes now.
    std::erase_if(state.fingers, [frame](const Finger& f) { return !f.held && f.upFrame < frame; });
    state.touches.clear();
    for (Finger& finger : state.fingers) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        if (finger.downFrame == frame) {
            touch.phase = TouchPhase::Began;
            if (!finger.held && finger.upFrame <= frame) {
                // Pressed and released in frame 10, a tap is Began in 10; moving its release to 11
                // makes it Ended there, and the erase above drops it in 12.
                finger.upFrame = frame + 1; // a tap inside one frame still ends in the next
            }
        } else if (!finger.held && finger.upFrame <= frame) {
            touch.phase = TouchPhase::Ended;
            touch.deltaPosition = finger.position - finger.framePosition;
        } else {
            touch.deltaPosition = finger.position - finger.framePosition;
            touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Moved on only after the delta was taken. If a frame passes without a touch read, the
        // next delta covers both frames.
        finger.framePosition = finger.position;
        state.touches.push_back(touch);
    }
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return Key(key).held;
}

bool Input::GetKeyDown(KeyCode key) {
    return Key(key).downFrame == Time::FrameCount();
}

bool Input::GetKeyUp(KeyCode key) {
    return Key(key).upFrame == Time::FrameCount();
}

float Input::GetAxis(std::string_view name) {
    // A pinned value beats keys and stick, is not eased, and works for any name, not just the two
    // built-in axes.
    if (const float* value = Override(name)) {
        return *value;
    }
    const int axis = AxisIndex(name);
    if (axis < 0) {
        return 0.0f;
    }
    AdvanceEasing();
    const glm::vec2 stick = Current().stick;
    return Combine(Current().eased[static_cast<std::size_t>(axis)], axis == 0 ? stick.x : stick.y);
}

float Input::GetAxisRaw(std::string_view name) {
    if (const float* value = Override(name)) {
        return *value;
    }
    const int axis = AxisIndex(name);
    if (axis < 0) {
        return 0.0f;
    }
    const glm::vec2 stick = Current().stick;
    // The keys give exactly -1, 0 or 1 here, but the stick still counts with its partial lean.
    return Combine(KeyAxis(axis), axis == 0 ? stick.x : stick.y);
}

glm::vec2 Input::MousePosition() {
    return Current().mousePosition;
}

bool Input::GetMouseButton(int button) {
    const KeyState* state = MouseButton(button);
    return state != nullptr && state->held;
}

bool Input::GetMouseButtonDown(int button) {
    const KeyState* state = MouseButton(button);
    return state != nullptr && state->downFrame == Time::FrameCount();
}

bool Input::GetMouseButtonUp(int button) {
    const KeyState* state = MouseButton(button);
    return state != nullptr && state->upFrame == Time::FrameCount();
}

int Input::TouchCount() {
    RefreshTouches();
    return static_cast<int>(Current().touches.size());
}

Touch Input::GetTouch(int index) {
    // Refreshing here too makes an index valid without a call to TouchCount first; indexes hold
    // only within the frame.
    RefreshTouches();
    const auto& touches = Current().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw ArgumentOutOfRangeError("Index out of bounds.", "index");
    }
    return touches[static_cast<std::size_t>(index)];
}

glm::vec2 Input::GamepadStick() {
    return Current().stick;
}

bool Input::GetGamepadButton(GamepadButton button) {
    return PadButton(button).held;
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    return PadButton(button).downFrame == Time::FrameCount();
}

bool Input::GetGamepadButtonUp(GamepadButton button) {
    return PadButton(button).upFrame == Time::FrameCount();
}

void Input::SetKey(KeyCode key, bool down) {
    Press(Key(key), down);
}

void Input::SetAxis(std::string_view name, float value) {
    // The pinned value stays until ClearAxis or Reset, and setting the same name again replaces
    // it.
    value = std::clamp(value, -1.0f, 1.0f);
    for (auto& [axis, pinned] : Current().axisOverrides) {
        if (axis == name) {
            pinned = value;
            return;
        }
    }
    Current().axisOverrides.emplace_back(std::string(name), value);
}

void Input::ClearAxis(std::string_view name) {
    std::erase_if(Current().axisOverrides, [name](const auto& entry) { return entry.first == name; });
}

void Input::SetMousePosition(const glm::vec2& position) {
    State& state = Current();
    state.mousePosition = position;
    // Moving the mouse drags its finger only while the left button is held; otherwise no touch
    // exists to move.
    if (state.mouseButtons[0].held) {
        SetFinger(kMouseFinger, position, true);
    }
}

void Input::SetMouseButton(int button, bool down) {
    KeyState* state = MouseButton(button);
    if (state == nullptr) {
        return; // extra buttons are not read
    }
    Press(*state, down);
    // The finger starts or ends at the last known mouse position, so callers should set the
    // position before the button.
    if (button == 0) {
        SetFinger(kMouseFinger, Current().mousePosition, down);
    }
}

void Input::SetFinger(int fingerId, const glm::vec2& position, bool down) {
    auto& fingers = Current().fingers;
    auto found = std::find_if(fingers.begin(), fingers.end(),
                              [fingerId](const Finger& f) { return f.id == fingerId; });
    if (down) {
        // A new press may reuse the id of a finger that is released but still listed. The old
        // entry is replaced, so an id appears once and the new touch starts with its own Began.
        if (found == fingers.end() || !found->held) {
            if (found != fingers.end()) {
                fingers.erase(found);
            }
            Finger finger;
            finger.id = fingerId;
            finger.position = position;
            finger.framePosition = position;
            finger.downFrame = EventFrame();
            finger.held = true;
            fingers.push_back(finger);
        } else {
            found->position = position;
        }
    } else if (found != fingers.end() && found->held) {
        found->held = false;
        found->position = position;
        found->upFrame = EventFrame();
    }
}

void Input::SetGamepadStick(const glm::vec2& value) {
    // Each component is limited on its own, so a full diagonal of (1, 1) is kept.
    Current().stick = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::SetGamepadButton(GamepadButton button, bool down) {
    Press(PadButton(button), down);
}

void Input::ReleaseGamepad() {
    for (KeyState& button : Current().padButtons) {
        // Going through Press stamps a release for the buttons that were held, so
        // GetGamepadButtonUp reports them, and leaves the others untouched.
        Press(button, false);
    }
    Current().stick = glm::vec2(0.0f);
}

void Input::SetPolling(bool polling) {
    // Meant to be on only while events are pumped; left on, input set later in the frame would be
    // stamped with a frame some readers have already passed.
    Current().polling = polling;
}

void Input::Reset() {
    // The registry forgets a reset once it ran, so the next use registers again.
    Current() = State{};
}

} // namespace engine
