#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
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
    struct Game {
        std::int64_t waves = 0;
        /// By unit type: 0 round, 1 dog, 2 unicorn, 3 squid, 4 poppy, 5 crab.
        std::array<std::int64_t, 6> spawned{};
        std::array<std::int64_t, 6> popped{};
        std::int64_t hitsTaken = 0;
        std::int64_t damageTaken = 0;
        std::int64_t deaths = 0;
        std::int64_t revivals = 0;
        std::string score = "0";
        std::string bestScore = "0";
        std::int32_t level = 0;
        std::int64_t levelUps = 0;
        /// Level-up cards and settlement buttons pressed through the views; coins that landed on the HUD
        /// counter and coins still flying to it when the run ended.
        std::int64_t cardsPressed = 0;
        std::int64_t settlementPresses = 0;
        std::int64_t coinsOnCounter = 0;
        std::int64_t coinsInFlight = 0;
        std::vector<std::pair<std::int32_t, std::int32_t>> skillPicks;
        std::int32_t missionsCompleted = 0;
        std::int64_t coinsCollected = 0;
        double survivalSeconds = 0.0;
        std::vector<std::string> stateHashes;
        std::string finalHash;
    } game;

    /// Wall-clock figures of the machine that ran it.
    struct Timing {
        double wallSeconds = 0.0;
        double meanFrameMicros = 0.0;
        double p99FrameMicros = 0.0;
        double maxFrameMicros = 0.0;
        /// Over frames without spawns or pops.
        std::int64_t steadyFrames = 0;
        double steadyMeanFrameMicros = 0.0;
        double steadyP99FrameMicros = 0.0;
        double steadyMaxFrameMicros = 0.0;
        /// Heap allocations per steady frame; only when the program counts them.
        bool allocationsCounted = false;
        double steadyMeanAllocations = 0.0;
        double steadyMaxAllocations = 0.0;
    } timing;

    /// The report as JSON, wall-clock figures inside "timing".
    nlohmann::ordered_json ToJson() const;
    /// A few lines for a person.
    std::string ToText() const;
};

} // namespace arena
