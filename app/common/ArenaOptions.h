#pragma once

#include "run/Game.h"

#include <cstdint>
#include <optional>
#include <string>

namespace arena {

/// Longest headless run, in game seconds (about eleven days of game time).
inline constexpr double MaxSeconds = 1e6;
/// Most balloons `--crowd` keeps in the arena.
inline constexpr int MaxCrowd = 1000;

/// What a run of the game was asked to do, from its command line.
struct ArenaOptions {
    bool headless = false;
    double seconds = 60.0;
    std::uint64_t seed = 1;
    bool realtime = false;
    bool autoplay = false;
    /// A headless run plays its sound through the audio device rather than silently.
    bool sound = false;
    std::string dataDir;
    std::string assetsDir;
    std::string reportFile;
    /// A demo scene to run instead of the game (see `SceneRegistry`); empty for the game.
    std::string scene;
    /// Draw a headless run with a real offscreen GL context (a screenshot implies it).
    bool render = false;
    /// PNG to write: at `screenshotAt` seconds of game time, else at the end of the run.
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    /// Open the debug console (also in a release build, where it is off otherwise).
    bool console = false;
    /// Keep this many balloons in the arena, topped up as they pop (a load test; 0: the waves alone).
    int crowd = 0;
    /// The language of the run's texts (one of `game::LanguageCodes`); empty: the profile's.
    std::string language{};
    /// How well the autoplay bot plays.
    game::BotSkill bot = game::BotSkill::Naive;
};

/// Reads the command line into `options`. Returns an exit code when the run should end at once
/// (help shown, or bad arguments reported on stderr), none when the game should start. Seconds must be
/// finite, above 0 and at most `MaxSeconds`; a seed a whole number in the 64-bit unsigned range; the data
/// folder a non-empty path, a folder when it exists; a headless run's screenshot moment within the run;
/// a report only of a game run, not of a demo scene; a language one of the game's six codes; the bot
/// naive or skilled.
std::optional<int> ParseArenaOptions(int argc, char** argv, ArenaOptions& options);

/// How the game plays the run `options` ask for; `startUp`: from the loading screen on.
game::RunOptions RunOptionsOf(const ArenaOptions& options, bool startUp);

} // namespace arena
