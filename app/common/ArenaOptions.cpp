/*
 * Turns the game's command line into ArenaOptions and picks from them what a game run needs.
 * ParseArenaOptions binds the options to their variables, and CLI11 runs the validators on the raw
 * text before converting it. Rules that span two options are checked after parsing and end the
 * same way as a single bad value. Fields that follow from other options are set last, so the
 * options are complete only when no exit code comes back.
 */
#include "app/common/ArenaOptions.h"

#include "run/Game.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace arena {

namespace {

// Whether all of `text` reads as one number of type T (decimal only, no sign for unsigned types).
template <typename T> bool ReadsWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading space and reports a value outside T's range, so " 5" and a seed
    // of 2 to the power 64 both come back with an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping before the end means something follows the number: "12x" stops at the x and is
    // refused, while "1e3" reads to its end as the double 1000.
    return !text.empty() && error == std::errc() && stop == end;
}

// A CLI11 check accepts by returning an empty string and refuses by returning the error text; the
// last argument is the value type shown in the help.
const CLI::Validator GameSeconds(
    [](std::string& text) {
        double value = 0;
        // from_chars also reads "inf" and "nan" as doubles, and neither is a length a run can
        // have.
        if (ReadsWhole(text, value) && std::isfinite(value) && value > 0 && value <= MaxSeconds) {
            return std::string();
        }
        return "'" + text + "' is not a number of game seconds above 0 and at most " +
               std::to_string(static_cast<long long>(MaxSeconds));
    },
    "SECONDS");

// Takes 0 as well, unlike GameSeconds: a screenshot may be due at the very start, but a run must
// have some length.
const CLI::Validator GameSecond(
    [](std::string& text) {
        double value = 0;
        if (ReadsWhole(text, value) && std::isfinite(value) && value >= 0 && value <= MaxSeconds) {
            return std::string();
        }
        return "'" + text + "' is not a game second from 0 to " +
               std::to_string(static_cast<long long>(MaxSeconds));
    },
    "SECONDS");

// Read as an unsigned 64-bit number, so "-1" and "1.5" are refused instead of being wrapped or
// cut.
const CLI::Validator Seed(
    [](std::string& text) {
        std::uint64_t value = 0;
        if (text.front() != '+' && ReadsWhole(text, value)) {
            return std::string();
        }
        return "'" + text + "' is not a seed: a whole number from 0 to 18446744073709551615";
    },
    "SEED");

// A path where nothing exists yet passes, unlike under the ExistingDirectory check of --assets.
const CLI::Validator Folder(
    [](std::string& text) {
        if (text.empty()) {
            return std::string("an empty path is not a folder");
        }
        std::error_code error;
        // This overload reports trouble through its arguments instead of throwing, so a missing
        // path just counts as not existing.
        const std::filesystem::file_status status = std::filesystem::status(text, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
            return "'" + text + "' is not a folder";
        }
        return std::string();
    },
    "FOLDER");

const CLI::Validator Language(
    [](std::string& text) {
        // Gathered during the search so that a refusal can list the codes; a match returns before
        // the list is needed. Letter case counts.
        std::string codes;
        for (const std::string_view code : game::LanguageCodes) {
            if (code == text) {
                return std::string();
            }
            codes += (codes.empty() ? "" : ", ") + std::string(code);
        }
        return "'" + text + "' is not a language: one of " + codes;
    },
    "LANGUAGE");
const CLI::Validator BotName(
    [](std::string& text) {
        if (text == "naive" || text == "skilled") {
            return std::string();
        }
        return "'" + text + "' is not a bot: naive or skilled";
    },
    "BOT");

} // namespace

std::optional<int> ParseArenaOptions(int argc, char** argv, ArenaOptions& options) {
    CLI::App app{"Pop Arena: steer the hero, pop the balloons. Without --headless the game opens a window."};
    app.add_flag("--headless", options.headless, "Run the simulation without a window and print a report");
    app.add_option("--seconds", options.seconds,
                   "Game seconds to simulate in a headless run (at most 1000000)")
        ->check(GameSeconds);
    app.add_option("--seed", options.seed, "Seed of every random draw; the same seed repeats the run")
        ->check(Seed);
    app.add_flag("--realtime", options.realtime, "Pace a headless run to the wall clock");
    app.add_flag("--autoplay", options.autoplay, "Let the autoplay bot steer the hero and pick skills");
    app.add_flag("--sound", options.sound,
                 "Play a headless run's sound on the audio device (SDL_AUDIODRIVER; use with --realtime)");
    app.add_option("--data-dir", options.dataDir, "Folder of the player's saved data")->check(Folder);
    app.add_option("--assets", options.assetsDir, "Folder of the shipped assets")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scene", options.scene, "Run a demo scene instead of the game (e.g. flock)");
    app.add_option("--report", options.reportFile, "Write the headless run's report as JSON to this file");
    app.add_flag("--render", options.render,
                 "Draw a headless run offscreen (540 x 960) with a real GL context");
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the picture to this file");
    app.add_option("--screenshot-at", options.screenshotAt,
                   "Game second of the screenshot (default: the end of the run)")
        ->check(GameSecond);
    app.add_flag("--console", options.console,
                 "Open the debug console (backquote or F1 folds it; a headless run draws it offscreen)");
    app.add_option("--crowd", options.crowd,
                   "Keep this many balloons in the arena, topped up as they pop (a load test, up to 1000)")
        ->check(CLI::Range(0, MaxCrowd));
    // Checks run only on values that are given, so leaving the option out keeps the empty default.
    app.add_option("--language", options.language,
                   "Play the run in this language (en, zh, fr, de, es, jp); it is kept in the profile")
        ->check(Language);
    // Parsed as text and turned into the enum after parsing. It has to live until then, because
    // the option writes into it by reference.
    std::string bot = "naive";
    app.add_option("--bot", bot,
                   "How well the autoplay bot plays: naive (runs from any balloon near) or skilled (keeps "
                   "its distance from a crowd and kites it along the walls)")
        ->check(BotName);
    // Asking for help arrives as a ParseError too; app.exit prints the help or the error and
    // returns the matching exit code.
    try {
        app.parse(argc, argv);
        if (options.screenshotAt && options.screenshotFile.empty()) {
            throw CLI::ValidationError("--screenshot-at", "needs --screenshot FILE");
        }
        // The default length counts too: a headless run with --screenshot-at 90 and no --seconds
        // is refused, as 90 is past 60. A moment equal to the length passes.
        if (options.headless && options.screenshotAt && *options.screenshotAt > options.seconds) {
            // "%g" prints 60 as "60", where std::to_string would give "60.000000".
            char seconds[64];
            std::snprintf(seconds, sizeof seconds, "%g", options.seconds);
            throw CLI::ValidationError("--screenshot-at",
                                       "comes after the run's end (--seconds " + std::string(seconds) + ")");
        }
        if (!options.reportFile.empty() && !options.scene.empty()) {
            throw CLI::ValidationError("--report", "a demo scene writes no report; drop --report or --scene");
        }
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    // Whatever is not "skilled" becomes Naive here, so it is the BotName check that stops a
    // misspelt name.
    options.bot = bot == "skilled" ? game::BotSkill::Skilled : game::BotSkill::Naive;
    // A headless run without render gets no renderer, and then neither a screenshot nor the
    // console could be drawn.
    if (!options.screenshotFile.empty() || options.console) {
        options.render = true;
    }
    return std::nullopt;
}

// Designated initialisers must follow the order in which RunOptions declares its fields, so
// reordering them here does not compile.
game::RunOptions RunOptionsOf(const ArenaOptions& options, bool startUp) {
    return {.startUp = startUp,
            .autoplay = options.autoplay,
            .crowd = options.crowd,
            .language = options.language,
            .bot = options.bot};
}

} // namespace arena
