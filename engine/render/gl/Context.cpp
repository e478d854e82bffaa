/*
 * Asks SDL for a GL context, reports on the current one and owns a hidden-window context for
 * headless drawing. The attributes have to be set before the window exists, so `OffscreenContext`
 * calls `RequestCoreContext` first, then makes the window and the context, and checks the version
 * it really got. The query functions read whichever context is current.
 */
#include "engine/render/gl/Context.h"

#include "engine/core/Errors.h"

#include <SDL.h>
#include <epoxy/gl.h>
#ifndef __EMSCRIPTEN__
#include <epoxy/glx.h>
#endif

#include <string_view>

namespace engine::gl {

void RequestCoreContext(const ContextOptions& options) {
#ifdef __EMSCRIPTEN__
    // A browser's WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // SDL takes a buffer count and a sample count: `samples` 4 gives 1 and 4, while 1 or less
    // gives 0 and 0.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples > 1 ? options.samples : 0);
}

bool CurrentDrawableSize(int& width, int& height) {
#ifdef __EMSCRIPTEN__
    // The canvas is the drawable: SDL's size is its size.
    (void)width;
    (void)height;
    return false;
#else
    const char* driver = SDL_GetCurrentVideoDriver();
    // GLX has a current display and drawable only under X11. On each false return `width` and
    // `height` keep the caller's values.
    if (driver == nullptr || std::string_view(driver) != "x11") {
        return false;
    }
    ::Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) {
        return false;
    }
    unsigned int w = 0;
    unsigned int h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#endif
}

bool IsSoftwareRenderer() {
    // `glGetString` gives null when no context is current, which counts as not software.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr) {
        return false;
    }
    const std::string name = renderer;
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

const char* ShaderVersionLine() {
    return epoxy_is_desktop_gl() != 0 ? "#version 330 core" : "#version 300 es";
}

const char* ShaderPrelude() {
    if (epoxy_is_desktop_gl() != 0) {
        return "#version 330 core\n";
    }
    // ES gives fragment shaders no default float precision and samples `sampler2D` at low
    // precision, so all three are set. The version has to be the first line.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
}

std::string NoContextMessage(const std::string& sdlError) {
    return "No OpenGL 3.3 context could be made (" + sdlError + "); the game needs OpenGL 3.3 or later";
}

OffscreenContext::OffscreenContext() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw IoError(NoContextMessage(std::string("no video: ") + SDL_GetError()));
    }
    RequestCoreContext({});
    window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window != nullptr) {
        context = SDL_GL_CreateContext(window);
    }
    if (context == nullptr) {
        // The message is copied before the cleanup, since further SDL calls can replace it. A
        // constructor that throws never reaches the destructor, so each failure path undoes its
        // own steps.
        const std::string error = SDL_GetError();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw IoError(NoContextMessage(error));
    }
    // epoxy encodes the version as ten times major plus minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw IoError(NoContextMessage("the driver gave an older version"));
    }
}

OffscreenContext::~OffscreenContext() {
    // The context goes before its window, and the video subsystem last, in reverse order of
    // creation.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::MakeCurrent() {
    SDL_GL_MakeCurrent(window, context);
}

} // namespace engine::gl
