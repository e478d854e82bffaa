#pragma once

#include "app/arena/RunReport.h"
#include "app/common/ArenaOptions.h"
#include "run/Game.h"

#include <cstdint>
#include <functional>

namespace engine {
class Host;
}

namespace arena {

/// Adds to the scene after the arena is built (tests add what they watch).
using SceneExtras = std::function<void(engine::Host&)>;

/// Heap allocations made by the process so far; a program that counts them hands this to the runner.
using AllocationCounter = std::function<std::uint64_t()>;

/// Runs `game` without a window for `options.seconds` of game time and reports what happened. A later
/// run in the same process starts from a fresh game state (scores, skills and missions of the earlier one
/// are forgotten; the saved best score stays). With `autoplay` the bot plays; without it nobody steers or
/// chooses, so the hero stands and fights until the first level-up pauses the game for good.
RunReport RunHeadless(game::Game& game, const ArenaOptions& options, const SceneExtras& extras = {},
                      const AllocationCounter& allocations = {});

} // namespace arena
