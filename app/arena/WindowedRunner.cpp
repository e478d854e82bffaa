#include "app/arena/WindowedRunner.h"

#include "app/common/ArenaRendering.h"
#include "app/common/ProductInfo.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/render/DisplayLoss.h"
#include "engine/render/Window.h"

#include <memory>

namespace arena {

int RunWindowed(game::Game& game, const ArenaOptions& options) {
    engine::HostOptions hostOptions;
    hostOptions.headless = false;
    hostOptions.seed = options.seed;
    engine::Host host(hostOptions, ProductInfo());
    engine::Application::SetTargetFrameRate(45);
    std::unique_ptr<ArenaRendering> rendering;
    try {
        // Portrait, a half-size view of the 1080 x 1920 reference canvas.
        host.AddSubsystem<engine::Window>(host, engine::Application::ProductName(), 540, 960);
        // After the window: it takes the window's own events, input reads the rest.
        host.AddSubsystem<engine::InputSystem>();
        // Sound on the audio device; silent, with the same timing, when none opens.
        host.AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Device);
        rendering = std::make_unique<ArenaRendering>(host, options, game);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(error.what()) + " (try --headless)");
        return 1;
    }
    // A window destroyed from outside ends the game as a close does, with what it holds saved.
    engine::WatchDisplayLoss([&host] {
        host.Quit();
        try {
            engine::KeyValueStore::Default().Save();
            return 0;
        } catch (const engine::IoError& error) {
            engine::Log::Error(std::string("The last saves could not be written: ") + error.what());
            return 1;
        }
    });
    // The player (or the bot) answers the views: the loading screen leads to the HUD and the first choice.
    game.Start(host, RunOptionsOf(options, true));
    while (!host.QuitRequested()) {
        game.BeforeFrame();
        host.Frame();
        game.AfterFrame(engine::Time::UnscaledDeltaTime());
        rendering->AfterFrame();
    }
    // The game ends and saves whether or not the picture asked for could be written.
    int exitCode = 0;
    try {
        rendering->Finish();
    } catch (const engine::IoError& error) {
        engine::Log::Error(error.what());
        exitCode = 1;
    }
    game.End();
    return exitCode;
}

} // namespace arena
