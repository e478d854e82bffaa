#pragma once

#include "app/arena/ArenaOptions.h"
#include "app/arena/RunReport.h"

#include <cstdint>
#include <functional>

namespace arena {

/// Heap allocations made by the process so far; a program that counts them hands this to the runner.
using AllocationCounter = std::function<std::uint64_t()>;

/// Runs the game without a window for `options.seconds` of game time and reports what happened. A run
/// starts from a fresh game state (scores, skills and missions of an earlier run in the process are
/// forgotten; the saved best score stays). With `autoplay` the bot plays; without it nobody steers or
/// chooses, so the hero stands and fights until the first level-up pauses the game for good.
RunReport RunHeadless(const ArenaOptions& options, const AllocationCounter& allocations = {});

} // namespace arena
