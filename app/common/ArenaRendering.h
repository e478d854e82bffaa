#pragma once

#include "app/common/ArenaOptions.h"
#include "run/Game.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {
class Host;
class Renderer;
} // namespace engine

namespace arena {

/// The drawing side of a run. In the window: the renderer, and F12 writing a screenshot into the pictures
/// folder. In a headless run with `--render`: an offscreen GL context and a 540 x 960 renderer. In both, the
/// `--screenshot` the options ask for, and the game's debug console in a window of a debug build or when
/// `--console` asks for it.
class ArenaRendering {
public:
    /// Windowed runs call it once the window exists; `game` readies the renderer for its models and adds
    /// the console. Throws when no GL context can be made.
    ArenaRendering(engine::Host& host, const ArenaOptions& options, game::Game& game);
    ~ArenaRendering();
    ArenaRendering(const ArenaRendering&) = delete;
    ArenaRendering& operator=(const ArenaRendering&) = delete;

    /// After each frame: the screenshot whose moment has come, F12 in the window, and there every 10 s a
    /// log line with the frame rate held.
    void AfterFrame();
    /// At the end of the run: the screenshot still owed, of the last picture. Here and in a headless
    /// `AfterFrame`, a screenshot that cannot be written throws `IoError`: a run asked for a picture fails
    /// without it (a window's screenshot at a moment is taken as it presents; its failure throws here).
    void Finish();

    /// The renderer, or null in a headless run without `--render`.
    engine::Renderer* Renderer() const { return renderer; }

private:
    engine::Host& host;
    bool headless;
    std::string screenshotFile;
    // The window's screenshot at a moment, once requested from the renderer.
    std::string requestedShot;
    ArenaOptions options;
    engine::Renderer* renderer = nullptr;
    void CountFrame();
    void WriteScreenshot();

    // Frames shown in the window since the last frame-rate line, and the slowest of them.
    std::chrono::steady_clock::time_point windowStart;
    std::chrono::steady_clock::time_point lastFrame;
    std::int64_t framesCounted = 0;
    double slowestFrameSeconds = 0.0;
};

} // namespace arena
