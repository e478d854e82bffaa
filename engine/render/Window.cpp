#include "engine/render/Window.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Context.h"

#include <SDL.h>

namespace engine {

Window::Window(Host& host, const std::string& title, int width, int height, int samples)
    : host(host), width(width), height(height) {
    kept.reserve(256);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw IoError(std::string("Cannot start video: ") + SDL_GetError());
    }
    // Multisampled if the driver offers it (and draws on a GPU), else without.
    for (const int tried : {samples, 1}) {
        gl::RequestCoreContext({.samples = tried});
        window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window != nullptr) {
            context = SDL_GL_CreateContext(window);
            // Software GL keeps its frame rate only without multisampling.
            if (context != nullptr && tried > 1 && gl::IsSoftwareRenderer()) {
                SDL_GL_DeleteContext(context);
                context = nullptr;
            }
            if (context != nullptr) {
                break;
            }
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
    if (context == nullptr) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw IoError(gl::NoContextMessage(error));
    }
    // Vsync keeps the picture from tearing; the host still paces the game to its frame rate (late swaps
    // wait for the next refresh). Adaptive vsync first, where the driver has it.
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
    UpdateScreenSize();
}

void Window::UpdateScreenSize() {
    int sdlWidth = 0;
    int sdlHeight = 0;
    SDL_GL_GetDrawableSize(window, &sdlWidth, &sdlHeight);
    width = sdlWidth;
    height = sdlHeight;
    gl::CurrentDrawableSize(width, height);
    Screen::SetSize(width, height);
    if (width == sdlWidth && height == sdlHeight) {
        unsettledSince = 0;
        return;
    }
    // SDL's size runs ahead of the window's while a window manager carries a change out, and for good
    // when there is none: the size is read again each frame, and a full screen no one carries out
    // within a second is given up, so SDL's idea of the window (and the pointer's mapping) is true again.
    const std::uint64_t now = SDL_GetTicks64();
    if (unsettledSince == 0) {
        unsettledSince = now;
    } else if (now - unsettledSince > 1000 && IsFullScreen()) {
        Log::Warning("Full screen needs a window manager; the window keeps its size");
        unsettledSince = 0;
        SetFullScreen(false);
    }
}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem they depend on.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::Order(FramePhase phase) const {
    switch (phase) {
    case FramePhase::Input:
        return -1000;
    case FramePhase::Present:
        return 1000;
    default:
        return 0;
    }
}

void Window::PollInput() {
    SDL_PumpEvents();
    HandleWindowEvents();
    if (unsettledSince != 0) {
        UpdateScreenSize();
    }
    OfferInputEvents();
}

void Window::OfferInputEvents() {
    // Drains the queue, then puts back in order what no subsystem took.
    constexpr int kBatch = 64;
    SDL_Event events[kBatch];
    kept.clear();
    int count = 0;
    while ((count = SDL_PeepEvents(events, kBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            if (!host.OfferInputEvent(events[i])) {
                kept.push_back(events[i]);
            }
        }
    }
    // Put back only after the queue is empty: adding them inside the loop would fetch them again
    // without end. Joining an empty queue also keeps their order.
    if (!kept.empty()) {
        SDL_PeepEvents(kept.data(), static_cast<int>(kept.size()), SDL_ADDEVENT, SDL_FIRSTEVENT,
                       SDL_LASTEVENT);
    }
}

void Window::HandleWindowEvents() {
    // Only the application and window range: key, mouse, touch and pad events stay queued for input.
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) {
        if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) {
            host.Quit();
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            host.SetApplicationPaused(true);
        } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            host.SetApplicationPaused(false);
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateScreenSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                host.SetApplicationPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                host.SetApplicationPaused(false);
                break;
            default:
                break;
            }
        }
    }
}

void Window::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot change full screen: ") + SDL_GetError());
    }
}

bool Window::IsFullScreen() const {
    // The desktop flag contains the plain full-screen bit, so a nonzero test covers both modes.
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::Present() {
    // Listeners must run before the swap, because the back buffer's contents are undefined after
    // it.
    beforePresent.Invoke();
    SDL_GL_SwapWindow(window);
}

} // namespace engine
