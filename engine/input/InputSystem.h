#pragma once

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <vector>

union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_ControllerDeviceEvent;
struct SDL_ControllerButtonEvent;

namespace engine {

/// Feeds `Input` from SDL's key, mouse, touch and gamepad events each frame, when SDL video runs.
/// The window's own events (close, focus, resize) are the window's; headless runs have no events and
/// are fed through `Input`'s setters.
class InputSystem : public Subsystem {
public:
    InputSystem() = default;
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void PollInput() override;

private:
    void OnEvent(const SDL_Event& event);
    void OnFinger(const SDL_TouchFingerEvent& finger);
    void OnControllerDevice(const SDL_ControllerDeviceEvent& device);
    void OnControllerButton(const SDL_ControllerButtonEvent& button);
    int FingerFor(std::int64_t sdlFinger, bool create);

    struct FingerSlot {
        std::int64_t sdlFinger;
        int id;
    };
    std::vector<FingerSlot> fingerSlots;
    void* gamepad = nullptr;
    bool gamepadStarted = false;
};

} // namespace engine
