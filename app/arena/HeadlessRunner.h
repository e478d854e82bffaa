#pragma once

#include "app/arena/ArenaOptions.h"
#include "app/arena/RunReport.h"

namespace arena {

/// Runs the game without a window for `options.seconds` of game time and reports what happened.
RunReport RunHeadless(const ArenaOptions& options);

} // namespace arena
