#pragma once

#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

/// The state of keys, axes, mouse, touches and gamepad for the current frame. The input subsystem
/// fills it from the window's events; headless runs, tests and bots set it through the `Set`
/// operations (what is set between frames shows in the next frame).
///
/// Axes: "Horizontal" is D/right arrow minus A/left arrow, "Vertical" is W/up arrow minus S/down arrow,
/// each raw -1, 0 or 1; the gamepad's left stick takes over when it leans further. `GetAxis` eases the
/// key value towards the raw one (3 units per second, snapping through zero on a reversal).
/// The left mouse button acts as a finger.
class Input {
public:
    /// Whether the key is held.
    static bool GetKey(KeyCode key);
    /// Whether the key went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Whether the key went up this frame.
    static bool GetKeyUp(KeyCode key);
    /// "Horizontal" or "Vertical", eased, -1 to 1; 0 for other names unless set with `SetAxis`.
    static float GetAxis(std::string_view name);
    /// "Horizontal" or "Vertical" without easing.
    static float GetAxisRaw(std::string_view name);

    /// Mouse position in pixels from the bottom-left corner.
    static glm::vec2 MousePosition();
    /// Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Fingers on the screen this frame, the mouse's included.
    static int TouchCount();
    /// One of them; throws `ArgumentOutOfRangeError` outside 0..TouchCount()-1.
    static Touch GetTouch(int index);

    /// The gamepad's left stick, -1 to 1 on each axis (y up), after its dead zone.
    static glm::vec2 GamepadStick();
    /// Whether the gamepad button is held.
    static bool GetGamepadButton(GamepadButton button);
    /// Whether the gamepad button went down this frame.
    static bool GetGamepadButtonDown(GamepadButton button);
    /// Whether the gamepad button went up this frame.
    static bool GetGamepadButtonUp(GamepadButton button);

    // Feeding input: the input subsystem, headless runs, tests and bots.

    /// Presses or releases a key.
    static void SetKey(KeyCode key, bool down);
    /// Pins a named axis to `value` (both eased and raw) until `ClearAxis`.
    static void SetAxis(std::string_view name, float value);
    static void ClearAxis(std::string_view name);
    static void SetMousePosition(const glm::vec2& position);
    /// Presses or releases a mouse button; the left one also puts a finger down or lifts it.
    static void SetMouseButton(int button, bool down);
    /// Puts finger `fingerId` down at `position`, moves it, or lifts it.
    static void SetFinger(int fingerId, const glm::vec2& position, bool down);
    static void SetGamepadStick(const glm::vec2& value);
    /// Presses or releases a gamepad button.
    static void SetGamepadButton(GamepadButton button, bool down);
    /// Releases every gamepad button and centres the stick (the pad went away).
    static void ReleaseGamepad();

    /// Host side: marks the input subsystem's event pumping, whose input counts in the current frame.
    static void SetPolling(bool polling);
    /// Releases everything and forgets the overrides.
    static void Reset();
};

} // namespace engine
