#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace arena {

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
};

/// Reads the command line into `options`. Returns an exit code when the run should end at once
/// (help shown, or bad arguments reported on stderr), none when the game should start.
std::optional<int> ParseArenaOptions(int argc, char** argv, ArenaOptions& options);

} // namespace arena
