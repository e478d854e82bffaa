#pragma once

#include "app/common/ArenaOptions.h"
#include "run/Game.h"

namespace arena {

/// Plays `game` in a window until the player closes it. Returns the process exit code.
int RunWindowed(game::Game& game, const ArenaOptions& options);

} // namespace arena
