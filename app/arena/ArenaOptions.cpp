#include "app/arena/ArenaOptions.h"

#include <CLI/CLI.hpp>

namespace arena {

std::optional<int> ParseArenaOptions(int argc, char** argv, ArenaOptions& options) {
    CLI::App app{"Pop Arena: steer the hero, pop the balloons. Without --headless the game opens a window."};
    app.add_flag("--headless", options.headless, "Run the simulation without a window and print a report");
    app.add_option("--seconds", options.seconds, "Game seconds to simulate in a headless run")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of every random draw; the same seed repeats the run");
    app.add_flag("--realtime", options.realtime, "Pace a headless run to the wall clock");
    app.add_flag("--autoplay", options.autoplay, "Let the autoplay bot steer the hero and pick skills");
    app.add_flag("--sound", options.sound,
                 "Play a headless run's sound on the audio device (SDL_AUDIODRIVER; use with --realtime)");
    app.add_option("--data-dir", options.dataDir, "Folder of the player's saved data");
    app.add_option("--assets", options.assetsDir, "Folder of the shipped assets")
        ->check(CLI::ExistingDirectory);
    app.add_option("--report", options.reportFile, "Write the headless run's report as JSON to this file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return std::nullopt;
}

} // namespace arena
