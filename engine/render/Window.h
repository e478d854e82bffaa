#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

#include <string>

struct SDL_Window;

namespace engine {

class Host;

/// The game's desktop window with its OpenGL context, as a host subsystem. It handles the window's own
/// events (close, resize, focus) and presents each frame; input events are left for the input system.
class Window : public Subsystem {
public:
    /// Opens a resizable window of `width` x `height` pixels; throws `IoError` when no video is available.
    Window(Host& host, const std::string& title, int width, int height);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PollInput() override;
    void Render() override;
    void EndOfFrame() override;

    /// Runs at the end of each frame just before the picture is shown (screenshots read it here).
    Event<>& BeforePresent() { return beforePresent; }

    /// Size of the drawable area in pixels.
    int Width() const { return width; }
    int Height() const { return height; }

private:
    void HandleWindowEvents();

    Host& host;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    Event<> beforePresent;
};

} // namespace engine
