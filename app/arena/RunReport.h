#pragma once

#include "run/Game.h"

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace arena {

/// What a headless run did. Everything but `timing` follows from the seed and the options alone.
struct RunReport {
    std::uint64_t seed = 0;
    bool autoplay = false;
    double seconds = 0.0;
    double frameSeconds = 0.0;
    std::int64_t frames = 0;
    std::int64_t fixedSteps = 0;
    double gameSeconds = 0.0;
    std::vector<std::string> sceneObjects;
    /// The host's next random draw after the last frame: it follows the seed and every draw of the run.
    std::uint32_t nextRandomDraw = 0;

    /// What happened in the game.
    game::RunState game;

    /// Wall-clock figures of the machine that ran it.
    struct Timing {
        double wallSeconds = 0.0;
        double meanFrameMicros = 0.0;
        double p99FrameMicros = 0.0;
        double maxFrameMicros = 0.0;
        /// Over frames without spawns, pops, deaths, revivals, or a run starting or ending.
        std::int64_t steadyFrames = 0;
        double steadyMeanFrameMicros = 0.0;
        double steadyP99FrameMicros = 0.0;
        double steadyMaxFrameMicros = 0.0;
        /// Heap allocations per steady frame; only when the program counts them.
        bool allocationsCounted = false;
        double steadyMeanAllocations = 0.0;
        double steadyMaxAllocations = 0.0;
        /// From the process's start to the end of its first frame (drawn, when the run renders); read from
        /// the kernel's start time, which counts in ticks, so it may be up to 10 ms high. Negative when the
        /// system does not tell.
        double firstFrameMillis = -1.0;
    } timing;

    /// The report as JSON, wall-clock figures inside "timing".
    nlohmann::ordered_json ToJson() const;
    /// A few lines for a person.
    std::string ToText() const;
};

} // namespace arena
