#pragma once

#include "app/common/ArenaOptions.h"
#include "run/Game.h"

namespace arena {

/// Runs the demo scene `options.scene` instead of the game: in a window, or headless for `--seconds`
/// (drawn with `--render`, pictured with `--screenshot`, with `game`'s debug console as a run has it),
/// printing a short summary. Returns the exit code; an unknown name is reported with the names of the
/// known scenes.
int RunScene(game::Game& game, const ArenaOptions& options);

} // namespace arena
