#pragma once

#include "app/common/ArenaOptions.h"

namespace arena {

/// Plays the game in a window until the player closes it. Returns the process exit code.
int RunWindowed(const ArenaOptions& options);

} // namespace arena
