// The game in the browser: the page's query becomes the command line (see shell.html), and the browser
// calls one frame at a time. With `--autoplay --seconds N` the seeded run of the headless report is played
// on the canvas and its report is written to the console as one line; otherwise a person plays.

#include "app/arena/HeadlessRunner.h"
#include "app/common/AllocationCounter.h"
#include "app/common/ArenaOptions.h"
#include "app/common/ArenaRendering.h"
#include "app/common/ProductInfo.h"
#include "run/Game.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/kv/DataDirectory.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiRenderer.h"

#include <emscripten.h>

#include <iostream>
#include <memory>

namespace {

// Where the page keeps what the game reads and writes: the preloaded assets, and the data folder on the
// browser's persistent storage (mounted and loaded by the page before the game starts).
constexpr const char* AssetsFolder = "/assets";
constexpr const char* DataFolder = "/data";

// The reference canvas's half size; the page sizes the canvas to the window, and the window follows.
constexpr int CanvasWidth = 540;
constexpr int CanvasHeight = 960;

// Adds the canvas's window to `host`.
void AddCanvas(engine::Host& host) {
    host.AddSubsystem<engine::Window>(host, engine::Application::ProductName(), CanvasWidth, CanvasHeight);
}

// A seeded run of fixed frames, as the headless report plays it, drawn on the canvas.
struct ReportRun {
    std::unique_ptr<game::Game> game;
    std::unique_ptr<arena::HeadlessRun> run;
    engine::Renderer* renderer = nullptr;
};

// A person's game on the canvas, paced by the browser's frames.
struct PlayRun {
    std::unique_ptr<game::Game> game;
    std::unique_ptr<engine::Host> host;
    std::unique_ptr<arena::ArenaRendering> rendering;
};

// Tells the page's driver, once, how long after the page began loading the first frame was drawn.
void NoteFirstFrame() {
    static bool noted = false;
    if (!noted) {
        noted = true;
        EM_ASM({ console.log('POP-FIRST-FRAME ' + performance.now()); });
    }
}

void ReportFrame(void* state) {
    auto& report = *static_cast<ReportRun*>(state);
    if (report.run->Step()) {
        NoteFirstFrame();
        return;
    }
    emscripten_cancel_main_loop();
    const arena::RunReport result = report.run->Finish();
    report.run.reset();
    engine::KeyValueStore::Default().Save();
    // One line the page's driver waits for.
    std::cout << "POP-REPORT " << result.ToJson().dump() << std::endl;
}

void PlayFrame(void* state) {
    auto& play = *static_cast<PlayRun*>(state);
    if (play.host->QuitRequested()) {
        emscripten_cancel_main_loop();
        play.rendering->Finish();
        play.game->End();
        engine::KeyValueStore::Default().Save();
        return;
    }
    play.game->BeforeFrame();
    play.host->Frame();
    play.game->AfterFrame(engine::Time::UnscaledDeltaTime());
    play.rendering->AfterFrame();
    NoteFirstFrame();
}

void StartReportRun(std::unique_ptr<game::Game> game, arena::ArenaOptions options) {
    static ReportRun report;
    report.game = std::move(game);
    // The canvas is drawn, and the sound played, by the parts the window's run adds; nobody plays but the
    // bot, so the canvas takes no input.
    options.render = false;
    options.sound = true;
    report.run = std::make_unique<arena::HeadlessRun>(
        *report.game, options, arena::SceneExtras{}, bench::AllocationCount, [](engine::Host& host) {
            AddCanvas(host);
            report.renderer = &host.AddSubsystem<engine::Renderer>(host);
            host.AddSubsystem<engine::UiRenderer>(*report.renderer);
            report.game->PrepareDrawing(*report.renderer);
        });
    emscripten_set_main_loop_arg(ReportFrame, &report, 0, 1);
}

void StartPlay(std::unique_ptr<game::Game> game, const arena::ArenaOptions& options) {
    static PlayRun play;
    play.game = std::move(game);
    engine::HostOptions hostOptions;
    hostOptions.headless = false;
    hostOptions.seed = options.seed;
    play.host = std::make_unique<engine::Host>(hostOptions, arena::ProductInfo());
    // The browser paces the frames; the host measures them.
    engine::Application::SetTargetFrameRate(0);
    AddCanvas(*play.host);
    // After the window: it takes the window's own events, input reads the rest.
    play.host->AddSubsystem<engine::InputSystem>();
    play.host->AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Device);
    play.rendering = std::make_unique<arena::ArenaRendering>(*play.host, options, *play.game);
    play.game->Start(*play.host, arena::RunOptionsOf(options, true));
    emscripten_set_main_loop_arg(PlayFrame, &play, 0, 1);
}

} // namespace

int main(int argc, char** argv) {
    arena::ArenaOptions options;
    if (std::optional<int> exitCode = arena::ParseArenaOptions(argc, argv, options)) {
        return *exitCode;
    }
    engine::Application::SetInfo(arena::ProductInfo());
    engine::Assets::SetRoot(AssetsFolder);
    engine::DataDirectory::SetPath(DataFolder);
    std::unique_ptr<game::Game> game = game::MakeArenaGame();
    try {
        game->Prepare();
        engine::KeyValueStore::Default();
        if (options.autoplay && options.headless) {
            StartReportRun(std::move(game), options);
        } else {
            StartPlay(std::move(game), options);
        }
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        // The page's driver stops waiting for a report.
        std::cout << "POP-FAILED " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
