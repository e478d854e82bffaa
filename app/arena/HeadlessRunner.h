#pragma once

#include "app/arena/ArenaOptions.h"
#include "app/arena/RunReport.h"

#include <functional>

namespace engine {
class Host;
}

namespace arena {

/// Adds to the scene after the arena is built (tests add what they watch).
using SceneExtras = std::function<void(engine::Host&)>;

/// Runs the game without a window for `options.seconds` of game time and reports what happened.
RunReport RunHeadless(const ArenaOptions& options, const SceneExtras& extras = {});

} // namespace arena
