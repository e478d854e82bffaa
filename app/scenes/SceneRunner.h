#pragma once

#include "app/common/ArenaOptions.h"

namespace arena {

/// Runs the demo scene `options.scene` instead of the game: in a window, or headless for `--seconds`
/// (drawn with `--render`, pictured with `--screenshot`), printing a short summary. Returns the exit code;
/// an unknown name is reported with the names of the known scenes.
int RunScene(const ArenaOptions& options);

} // namespace arena
