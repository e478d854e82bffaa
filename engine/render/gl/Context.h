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
/// The first lines of a vertex or fragment stage written in the GLSL that both OpenGL 3.3 core and OpenGL
/// ES 3.0 (WebGL 2) accept: the context's version line, and on ES the precision desktop GL implies.
const char* ShaderPrelude();
/// The context's GLSL version line alone, without its line break ("#version 330 core", "#version 300 es").
const char* ShaderVersionLine();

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
