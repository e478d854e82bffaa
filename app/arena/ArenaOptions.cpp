/*
 * Binds the command-line options to fields of the caller's options, so an option left out keeps
 * the default its field already holds. CLI11 signals help and bad arguments alike by throwing, and
 * both end in an exit code for the caller. A successful parse goes on to settle the options that
 * imply others and returns none, which lets the game start.
 */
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
    app.add_option("--scene", options.scene, "Run a demo scene instead of the game (e.g. flock)");
    app.add_option("--report", options.reportFile, "Write the headless run's report as JSON to this file");
    app.add_flag("--render", options.render,
                 "Draw a headless run offscreen (540 x 960) with a real GL context");
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the picture to this file");
    app.add_option("--screenshot-at", options.screenshotAt,
                   "Game second of the screenshot (default: the end of the run)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--console", options.console,
                 "Open the debug console (backquote or F1 folds it; a headless run draws it offscreen)");
    try {
        app.parse(argc, argv);
        // A check on one option does not see the other, so the pair is tested after the parse.
        // Thrown inside the try, the error is reported like any other bad argument. Even
        // `--screenshot-at 0` needs a file, because the optional then holds a value.
        if (options.screenshotAt && options.screenshotFile.empty()) {
            throw CLI::ValidationError("--screenshot-at", "needs --screenshot FILE");
        }
    } catch (const CLI::ParseError& error) {
        // Help arrives here as a ParseError too: exit prints it and returns 0, while a real error
        // gives a nonzero code.
        return app.exit(error);
    }
    // A screenshot or a console needs a picture to be drawn, so either one turns rendering on
    // without --render.
    if (!options.screenshotFile.empty() || options.console) {
        options.render = true;
    }
    return std::nullopt;
}

} // namespace arena
