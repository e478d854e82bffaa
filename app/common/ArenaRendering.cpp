#include "app/common/ArenaRendering.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenshotFolder.h"
#include "engine/render/gl/Context.h"
#include "engine/render/gl/Device.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace arena {

namespace {

constexpr int OffscreenWidth = 540;
constexpr int OffscreenHeight = 960;
// How often a windowed run logs the frame rate it holds.
constexpr double FrameRateSeconds = 10.0;

// Keeps the offscreen context as a subsystem added before the renderer, so it outlives the renderer.
struct OffscreenContextHolder : engine::Subsystem {
    engine::gl::OffscreenContext context;
};

} // namespace

ArenaRendering::ArenaRendering(engine::Host& host, const ArenaOptions& options, game::Game& game)
    : host(host), headless(host.Options().headless), screenshotFile(options.screenshotFile),
      options(options) {
    if (headless) {
        if (!options.render) {
            return;
        }
        host.AddSubsystem<OffscreenContextHolder>();
        renderer = &host.AddSubsystem<engine::Renderer>(
            host, engine::RendererOptions{.width = OffscreenWidth, .height = OffscreenHeight, .samples = 4});
    } else {
        renderer = &host.AddSubsystem<engine::Renderer>(host);
    }
    host.AddSubsystem<engine::UiRenderer>(*renderer);
    engine::Log::Info("Rendering with " + engine::gl::Device::Description());
    game.PrepareDrawing(*renderer);
    // A headless run has a console only when asked for, so its report stays the run's own.
    if (options.console || (!headless && game.ConsoleByDefault())) {
        game.AddDebugConsole(host, options.console);
    }
}

ArenaRendering::~ArenaRendering() = default;

void ArenaRendering::AfterFrame() {
    if (renderer == nullptr) {
        return;
    }
    if (!headless) {
        CountFrame();
    }
    if (!headless && engine::Input::GetKeyDown(engine::KeyCode::F12)) {
        renderer->RequestScreenshot(engine::ScreenshotFolder::NewScreenshotPath().string());
    }
    if (screenshotFile.empty() || !options.screenshotAt ||
        engine::Time::TimeSinceStart() + 1e-9 < *options.screenshotAt) {
        return;
    }
    if (headless) {
        WriteScreenshot();
    } else {
        // Taken just before the window presents, so the picture holds the UI drawn after the scene.
        renderer->RequestScreenshot(screenshotFile);
        requestedShot = std::move(screenshotFile);
        screenshotFile.clear();
    }
}

void ArenaRendering::CountFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (framesCounted++ == 0) {
        windowStart = now;
    } else {
        slowestFrameSeconds =
            std::max(slowestFrameSeconds, std::chrono::duration<double>(now - lastFrame).count());
    }
    lastFrame = now;
    const double seconds = std::chrono::duration<double>(now - windowStart).count();
    if (seconds < FrameRateSeconds) {
        return;
    }
    char line[128];
    std::snprintf(line, sizeof line,
                  "Frame rate: %.1f frames per second over %.0f s, the slowest frame %.1f ms",
                  static_cast<double>(framesCounted - 1) / seconds, seconds, slowestFrameSeconds * 1000.0);
    engine::Log::Info(line);
    framesCounted = 1;
    windowStart = now;
    slowestFrameSeconds = 0.0;
}

void ArenaRendering::Finish() {
    if (renderer == nullptr) {
        return;
    }
    // The picture the window took as it presented: F12's failures are only logged, this one fails the run.
    if (!requestedShot.empty() && renderer->TakeScreenshotFailure() == requestedShot) {
        throw engine::IoError("The screenshot could not be written to " + requestedShot);
    }
    if (!screenshotFile.empty()) {
        WriteScreenshot();
    }
}

void ArenaRendering::WriteScreenshot() {
    // The offscreen picture stays as the frame left it; at the end of a windowed run the last frame is
    // shown already, so the scene is drawn once more into the back buffer.
    if (!headless) {
        renderer->Render();
    }
    const std::string file = std::move(screenshotFile);
    screenshotFile.clear();
    engine::SavePng(renderer->Capture(), file);
    engine::Log::Info("Screenshot written to " + file);
}

} // namespace arena
