#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Host;

/// The game's desktop window with its OpenGL context, as a host subsystem. It handles the window's own
/// events (close, resize, focus), offers every other event to the subsystems' `OnInputEvent` (what none
/// takes stays queued for the input system) and presents the frame after everything has drawn; the
/// renderer, whose GL device holds the context's draw state, fills it.
class Window : public Subsystem {
public:
    /// Opens a resizable window of `width` x `height` pixels, multisampled with `samples` per pixel where
    /// the driver offers it and draws on a GPU; throws `IoError` when no video is available.
    Window(Host& host, const std::string& title, int width, int height, int samples = 4);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// First in Input, last in Present.
    int Order(FramePhase phase) const override;
    void PollInput() override;
    void Present() override;

    /// Runs in Present just before the picture is shown (screenshots read it here).
    Event<>& BeforePresent() { return beforePresent; }

    /// Full screen at the desktop's resolution, or back to the window. The screen's size always follows
    /// the window's real drawable; a full screen the display does not carry out within a second (no
    /// window manager) is given up with a warning.
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;

    /// Size of the drawable area in pixels, as the display server has it.
    int Width() const { return width; }
    int Height() const { return height; }

private:
    /// Takes the drawable size the window really has for the screen's (see `gl::CurrentDrawableSize`).
    void UpdateScreenSize();
    void HandleWindowEvents();
    void OfferInputEvents();

    Host& host;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::vector<SDL_Event> kept; // events offered and not taken, for the input system
    int width = 0;
    int height = 0;
    /// When SDL's size of the window first differed from the display server's (0: they agree).
    std::uint64_t unsettledSince = 0;
    Event<> beforePresent;
};

} // namespace engine
