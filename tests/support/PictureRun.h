#pragma once

#include "app/common/ArenaOptions.h"

namespace testsupport {

/// The run the docs' pictures of the game are taken in: seed 2, played by the bot from the loading screen
/// and drawn offscreen, for `seconds` of game time.
inline arena::ArenaOptions PictureRun(double seconds) {
    arena::ArenaOptions options;
    options.headless = true;
    options.render = true;
    options.autoplay = true;
    options.seed = 2;
    options.seconds = seconds;
    return options;
}

} // namespace testsupport
