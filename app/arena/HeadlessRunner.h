#pragma once

#include "app/arena/RunReport.h"
#include "app/common/ArenaOptions.h"
#include "run/Game.h"

#include "app/arena/FrameStats.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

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

class ArenaRendering;

/// The run of `RunHeadless` one frame at a time, for a caller that owns the loop (the browser's frame
/// callback). `beforeDrawing` adds to the host before the drawing side is set up (the browser's window).
class HeadlessRun {
public:
    HeadlessRun(game::Game& game, const ArenaOptions& options, const SceneExtras& extras,
                const AllocationCounter& allocations, const SceneExtras& beforeDrawing = {});
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    /// Plays the next frame; false once every frame of the run has been played (then nothing is done).
    bool Step();
    /// Ends the run and reports it; call once.
    RunReport Finish();

private:
    game::Game& game;
    ArenaOptions options;
    AllocationCounter allocations;
    std::unique_ptr<engine::Host> host;
    std::unique_ptr<ArenaRendering> rendering;
    std::int64_t frames = 0;
    std::int64_t frame = 0;
    FrameStats all;
    FrameStats steady;
    FrameStats steadyAllocations;
    // From the process start to the end of the first frame; none where the system does not tell.
    std::optional<double> firstFrameMillis;
    std::chrono::steady_clock::time_point start;
};

} // namespace arena
