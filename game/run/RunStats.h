#pragma once

#include "run/Game.h"
#include "run/ThinningTrail.h"

#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace game {
class Player;
}

namespace arena {

/// Counts what happens in a run (spawns and pops per kind, hits, deaths, coins) and hashes the game's
/// state: the hero, every balloon, the scores and the mission, positions as exact bits.
class RunStats {
public:
    /// Listens to the scene's balloon manager, the hero and the message bus.
    explicit RunStats(game::Player& player);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    /// After each frame of `frameSeconds` game time: survival time, and the hash of each whole second.
    void AfterFrame(double frameSeconds);
    /// The hash of the state as it is now.
    std::uint64_t StateHash() const;

    /// Spawns, pops, deaths, revivals and runs started or ended so far: a frame that leaves it unchanged
    /// had none of them.
    std::int64_t Changes() const { return changes; }
    const std::array<std::int64_t, 6>& Spawned() const { return spawned; }
    const std::array<std::int64_t, 6>& Popped() const { return popped; }
    std::int64_t HitsTaken() const { return hitsTaken; }
    std::int64_t DamageTaken() const { return damageTaken; }
    std::int64_t Deaths() const { return deaths; }
    std::int64_t CoinsCollected() const { return coinsCollected; }
    double SurvivalSeconds() const { return survivalSeconds; }
    /// The state hash at the end of whole seconds of game time: each second, thinned in long runs.
    const ThinningTrail<std::uint64_t>& SecondHashes() const { return hashTrail; }
    /// `hash` as 16 hex digits.
    static std::string Hex(std::uint64_t hash);
    /// Balloons still frozen at the end of a frame in which the game went on again, summed over the
    /// resumes.
    std::int64_t FrozenAfterResume() const { return frozenAfterResume; }
    /// Steps made by balloons while the game stood paused: one per balloon and frame it moved in.
    std::int64_t MovesWhilePaused() const { return movesWhilePaused; }
    /// Runs played (the first included); the game seconds of each run that PLAY AGAIN ended; revivals paid
    /// with coins and the coins they cost; strikes the grace after a revival turned away.
    std::int64_t Runs() const { return runs; }
    const std::vector<double>& RunSeconds() const { return runSeconds; }
    std::int64_t RevivalsPaid() const { return revivalsPaid; }
    std::int64_t CoinsSpent() const { return coinsSpent; }
    std::int64_t GraceHitsBlocked() const { return graceHitsBlocked; }

    /// From now on, after each frame, looks for balloons and coins farther than `halfSize` from the
    /// arena's centre on x or z (the walls' inner faces): each stretch one spends out there counts once.
    void WatchWalls(float halfSize);
    std::int64_t BalloonsOutsideWalls() const { return balloonsOutside.count; }
    std::int64_t CoinsOutsideWalls() const { return coinsOutside.count; }

    /// Game seconds, at the end of their frame, of each death, each level-up (a choice opening when the
    /// hero already has a level: the run's starting choice is not one), each mission completed, and the
    /// first spawn of each unit type (-1 while none came).
    const std::vector<double>& DeathSeconds() const { return deathSeconds; }
    const std::vector<double>& LevelUpSeconds() const { return levelUpSeconds; }
    const std::vector<double>& MissionSeconds() const { return missionSeconds; }
    const std::array<double, 6>& FirstSpawnSeconds() const { return firstSpawnSeconds; }
    /// The run sampled at each `RunSample::EverySeconds` of game time; past 8192 samples (about 23 hours)
    /// every other one is dropped and the step doubles, so a run of any length keeps bounded memory.
    const std::vector<game::RunSample>& Series() const { return series.Values(); }
    double SeriesEverySeconds() const {
        return static_cast<double>(series.Stride()) * game::RunSample::EverySeconds;
    }

private:
    engine::Ref<game::Player> player;
    std::uint64_t addedToken = 0;
    std::uint64_t poppedToken = 0;
    std::uint64_t damagedToken = 0;
    std::uint64_t diedToken = 0;
    std::array<std::int64_t, 6> spawned{};
    std::array<std::int64_t, 6> popped{};
    std::int64_t changes = 0;
    std::int64_t hitsTaken = 0;
    std::int64_t damageTaken = 0;
    std::int64_t deaths = 0;
    std::int64_t coinsCollected = 0;
    double survivalSeconds = 0.0;
    double gameSeconds = 0.0;
    std::int64_t nextHashSecond = 1;
    ThinningTrail<std::uint64_t> hashTrail;
    // Counts balloons left frozen by a resume and balloons moving while paused.
    void WatchPause();
    std::int64_t frozenAfterResume = 0;
    std::int64_t movesWhilePaused = 0;
    bool pausedBefore = false;
    bool resumedInFrame = false;
    // Where each balloon stood at the end of the last paused frame, and at the end of this one, by
    // instance id.
    std::vector<std::pair<std::int32_t, glm::vec3>> pausedPositions;
    std::vector<std::pair<std::int32_t, glm::vec3>> positionsNow;
    std::uint64_t revivedToken = 0;
    std::uint64_t runEndedToken = 0;
    std::uint64_t graceToken = 0;
    std::int64_t runs = 1;
    double runStartSeconds = 0.0;
    std::vector<double> runSeconds;
    std::int64_t revivalsPaid = 0;
    std::int64_t coinsSpent = 0;
    std::int64_t graceHitsBlocked = 0;

    /// Objects out past the walls, by instance id, with the last frame each was seen there.
    struct OutsideWatch {
        std::unordered_map<std::int32_t, std::int64_t> seen;
        std::int64_t count = 0;
        void Look(std::int32_t id, bool outside, std::int64_t frame);
        void Forget(std::int64_t frame);
    };
    void LookOutsideWalls();
    float wallsHalfSize = 0.0f;
    std::int64_t frameCount = 0;
    OutsideWatch balloonsOutside;
    OutsideWatch coinsOutside;

    // Events are noticed at the end of the frame they happened in, from the counts they change.
    void NoteEvents();
    void TakeSample();
    std::vector<double> deathSeconds;
    std::vector<double> levelUpSeconds;
    std::vector<double> missionSeconds;
    std::array<double, 6> firstSpawnSeconds{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    std::int64_t levelUpsSeen = 0;
    std::int32_t missionSeen = 0;
    ThinningTrail<game::RunSample> series;
    std::int64_t nextSample = 1;
};

} // namespace arena
