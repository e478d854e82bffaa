#pragma once

#include <string>

struct SDL_Window;

namespace engine::gl {

/// How to ask for a GL context.
struct ContextOptions {
    /// Samples per pixel of the window's back buffer (1: no multisampling).
    int samples = 1;
};

/// Sets the SDL attributes for an OpenGL 3.3 core context before a window is made.
void RequestCoreContext(const ContextOptions& options);

/// Whether the current context draws on the CPU (Mesa's llvmpipe or softpipe), where multisampling
/// costs about as much as the rest of the frame.
bool IsSoftwareRenderer();

/// The size in pixels of the window the current context draws to, as the display server has it (X11
/// only; false elsewhere). Without a window manager a full-screen request leaves the window as it was,
/// yet SDL then reports the display's size as the window's.
bool CurrentDrawableSize(int& width, int& height);

/// Why no context could be made, in words for the player: what failed and what to try.
std::string NoContextMessage(const std::string& sdlError);

/// An OpenGL 3.3+ core context without a visible window (a hidden one, or SDL's offscreen video driver
/// when there is no display), for headless rendering and tests. Draws go to framebuffers.
class OffscreenContext {
public:
    /// Throws `IoError` with `NoContextMessage` when no context can be made.
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

} // namespace engine::gl
