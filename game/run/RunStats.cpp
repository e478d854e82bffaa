/*
 * Gathers counts, event times, samples and state hashes while the game runs. Listeners on the
 * balloon manager, the hero, the settlement flow and the message bus raise counters during a
 * frame. AfterFrame, meant to be called once after each frame, then advances the game clock,
 * checks pauses and walls, and turns the changed counters into times, hashes and samples. The
 * listeners capture this object, so the destructor takes them off again.
 */
#include "run/RunStats.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "balloons/MissionController.h"
#include "hero/Player.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "pickups/OCPickables.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "run/GameFlow.h"
#include "views/HomeView.h"

#include "engine/core/Host.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <utility>

namespace arena {

namespace {

/// FNV-1a over the bytes of the values fed to it.
class Hasher {
public:
    void Add(std::uint64_t value) {
        // Shifting takes the low byte first whatever the machine's byte order, so equal values
        // hash alike everywhere: i = 1 feeds bits 8 to 15.
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (i * 8)) & 0xFFu;
            hash *= 0x100000001b3ull;
        }
    }
    // The exact bits count, so 0.0 and -0.0 hash differently although they compare equal. The 32
    // bits are widened and fed as eight bytes.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const std::string& text) {
        for (char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
        // The length marks where a text ends: without it, "ab" then "c" would hash like "a" then
        // "bc".
        Add(static_cast<std::uint64_t>(text.size()));
    }
    std::uint64_t Value() const { return hash; }

private:
    // Unsigned on purpose: the multiplications overflow and must wrap modulo 2 to the power 64.
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

// Keeps the index within the six-element arrays; a type outside 0 to 5, such as -1 or 6, is
// counted in slot 0.
int KindIndex(int unitType) {
    return unitType >= 0 && unitType < 6 ? unitType : 0;
}

} // namespace

RunStats::RunStats(game::Player& inPlayer) : player(inPlayer) {
    game::BalloonManager& manager = game::BalloonManager::Instance();
    // The tokens are kept because the destructor needs them to remove these very listeners.
    addedToken = manager.OnBoidAdded.Add([this](game::BaseBalloon& balloon) {
        ++spawned[static_cast<std::size_t>(KindIndex(balloon.GetUnitType()))];
        ++changes;
    });
    poppedToken = manager.OnBoidPopped.Add([this](game::BaseBalloon& balloon) {
        ++popped[static_cast<std::size_t>(KindIndex(balloon.GetUnitType()))];
        ++changes;
    });
    damagedToken = inPlayer.OnDamaged.Add([this](std::int64_t damage) {
        ++hitsTaken;
        damageTaken += damage;
    });
    // Only the count is raised here; NoteEvents adds the time once the clock includes this frame.
    diedToken = inPlayer.OnDied.Add([this] {
        ++deaths;
        ++changes;
    });
    SettlementFlow& settlement = GameFlow::Instance().Settlement();
    revivedToken = settlement.OnRevived.Add([this](std::int64_t price) {
        ++changes;
        // A revival at price 0 still counts as a change, but not as a paid one.
        if (price > 0) {
            ++revivalsPaid;
            coinsSpent += price;
        }
    });
    runEndedToken = settlement.OnRunEnded.Add([this] {
        // The clock stands where the last AfterFrame left it. A run that began at 30 s and ends at
        // 90 s stores 60, and the next one is measured from 90.
        runSeconds.push_back(gameSeconds - runStartSeconds);
        runStartSeconds = gameSeconds;
        ++runs;
        ++changes;
    });
    graceToken = inPlayer.OnGraceBlocked.Add([this] { ++graceHitsBlocked; });
    game::MessageBus::Instance().Subscribe<game::CollectResource>(
        this, [this](const game::CollectResource& message, const std::string&) {
            if (message.ResourceId == 101) {
                coinsCollected += message.Delta;
            }
        });
    // WatchPause reads and clears this flag at the end of the frame.
    game::MessageBus::Instance().Subscribe<game::GameResume>(
        this, [this](const game::GameResume&, const std::string&) { resumedInFrame = true; });
    // A run starts with its home view.
    game::MessageBus::Instance().Subscribe<game::HomeViewOpened>(
        this, [this](const game::HomeViewOpened&, const std::string&) { ++changes; });
}

RunStats::~RunStats() {
    // The host, the manager or the hero may be gone before this object is, so listeners are
    // removed only from what can still be found.
    if (engine::Host* host = engine::Host::TryCurrent()) {
        if (auto* manager = host->GetScene().FindObjectOfType<game::BalloonManager>(true)) {
            manager->OnBoidAdded.Remove(addedToken);
            manager->OnBoidPopped.Remove(poppedToken);
        }
    }
    if (game::Player* hero = player.Get()) {
        hero->OnDamaged.Remove(damagedToken);
        hero->OnDied.Remove(diedToken);
        hero->OnGraceBlocked.Remove(graceToken);
    }
    SettlementFlow& settlement = GameFlow::Instance().Settlement();
    settlement.OnRevived.Remove(revivedToken);
    settlement.OnRunEnded.Remove(runEndedToken);
    game::MessageBus::Instance().Unsubscribe<game::CollectResource>(this);
    game::MessageBus::Instance().Unsubscribe<game::GameResume>(this);
    game::MessageBus::Instance().Unsubscribe<game::HomeViewOpened>(this);
}

// The clock moves first, so everything noted below carries the time at the end of this frame.
void RunStats::AfterFrame(double frameSeconds) {
    gameSeconds += frameSeconds;
    // Survival time leaves out frames in which the hero is frozen or dead, while the game clock
    // counts them too.
    if (game::Player* hero = player.Get();
        hero != nullptr && !hero->IsFrozen() && hero->State() != game::Player::PlayerState::Dead) {
        survivalSeconds += frameSeconds;
    }
    WatchPause();
    if (wallsHalfSize > 0.0f) {
        LookOutsideWalls();
    }
    // A little slack: 45 frames of 1/45 s add up to a hair under one second.
    while (gameSeconds + 1e-9 >= static_cast<double>(nextHashSecond)) {
        // The trail is asked first, so a second it has thinned out costs no hashing.
        if (hashTrail.Wants(nextHashSecond)) {
            hashTrail.Add(StateHash());
        }
        // Moves on even when the second was not wanted, or the loop would not end. A first frame
        // of 2.5 s passes seconds 1 and 2, both with the same state.
        ++nextHashSecond;
    }
    NoteEvents();
    // Half a frame of slack against the rounding the sum of frames gathers over a long run.
    while (gameSeconds + frameSeconds / 2.0 >=
           static_cast<double>(nextSample) * game::RunSample::EverySeconds) {
        if (series.Wants(nextSample)) {
            TakeSample();
        }
        ++nextSample;
    }
}

void RunStats::NoteEvents() {
    // The list is brought up to the death count, so several deaths in one frame get the same time.
    while (static_cast<std::int64_t>(deathSeconds.size()) < deaths) {
        deathSeconds.push_back(gameSeconds);
    }
    const std::int64_t levelUps = GameFlow::Instance().LevelUps();
    // The run's first choice (the three starters) opens with no level yet: it is not a level-up.
    if (levelUps > levelUpsSeen && game::SkillDataManager::Instance().BonusCount() > 0) {
        // One entry is added per new opening: going from 1 to 3 within a frame adds two equal
        // times.
        levelUpSeconds.insert(levelUpSeconds.end(), static_cast<std::size_t>(levelUps - levelUpsSeen),
                              gameSeconds);
    }
    // Updated even when nothing was stored, so the starting choice is not taken for a level-up in
    // a later frame.
    levelUpsSeen = levelUps;
    // A fresh run starts the missions again from 0.
    const std::int32_t mission = game::MissionDataManager::Instance().CurrentMission();
    if (mission > missionSeen) {
        missionSeconds.insert(missionSeconds.end(), static_cast<std::size_t>(mission - missionSeen),
                              gameSeconds);
    }
    // Follows the mission down as well as up. After a reset from 5 to 0, reaching 1 counts as a
    // completed mission again.
    missionSeen = mission;
    for (std::size_t kind = 0; kind < spawned.size(); ++kind) {
        // The -1 marks a kind not yet seen; once its time is set, later spawns leave it alone.
        if (spawned[kind] > 0 && firstSpawnSeconds[kind] < 0.0) {
            firstSpawnSeconds[kind] = gameSeconds;
        }
    }
}

void RunStats::TakeSample() {
    game::RunSample sample;
    // Uses the planned time instead of the frame's own, which keeps the samples evenly spaced.
    sample.seconds = static_cast<double>(nextSample) * game::RunSample::EverySeconds;
    const game::MissionDataManager& missions = game::MissionDataManager::Instance();
    const game::BigNumber& score = missions.PlayerScores();
    // The score is stored as a number and a power of 1000: 2.5 with 2 digits becomes 2,500,000.
    sample.score = static_cast<double>(score.Number()) * engine::portable::Pow(1000.0, score.Digits());
    sample.level = game::SkillDataManager::Instance().BonusCount();
    sample.mission = missions.CurrentMission();
    // Looked up, not made: a scene without the waves has none.
    if (const auto* controller =
            engine::Host::Current().GetScene().FindObjectOfType<game::MissionController>()) {
        sample.wave = controller->WaveCount();
    }
    // With the hero gone, alive and health keep the sample's defaults.
    if (game::Player* hero = player.Get()) {
        sample.alive = hero->State() != game::Player::PlayerState::Dead;
        sample.health = hero->ActorData().RemainingHealth();
    }
    for (game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
        // Counts balloons in play only; inactive ones and those already dead are passed over.
        if (balloon->GetSceneObject().ActiveInHierarchy() && balloon->State() != game::BalloonState::Dead) {
            ++sample.balloons[static_cast<std::size_t>(KindIndex(balloon->GetUnitType()))];
        }
    }
    sample.coins = missions.Coins();
    sample.revivals = GameFlow::Instance().Revivals();
    sample.run = runs;
    series.Add(sample);
}

// Compares balloon positions between consecutive paused frames, and looks for balloons still
// frozen in a frame that resumed.
void RunStats::WatchPause() {
    const game::BalloonManager& manager = game::BalloonManager::Instance();
    const bool paused = manager.IsFrozen();
    // The flag is taken and cleared in every call, paused or not, so a resume affects only the
    // frame it happened in.
    const bool resumed = std::exchange(resumedInFrame, false);
    if (!paused) {
        if (resumed) {
            for (const game::BaseBalloon* balloon : manager.AllBoids()) {
                if (balloon->State() == game::BalloonState::Frozen) {
                    ++frozenAfterResume;
                }
            }
        }
        // Makes the next paused frame a new starting point, with nothing to compare it to.
        pausedBefore = false;
        return;
    }
    // Idle balloons back in their pools are left out: the snapshot of a frozen manager is not refreshed.
    positionsNow.clear();
    for (const game::BaseBalloon* balloon : manager.AllBoids()) {
        if (balloon->GetSceneObject().ActiveInHierarchy()) {
            positionsNow.emplace_back(balloon->GetSceneObject().InstanceId(),
                                      balloon->GetTransform().Position());
        }
    }
    // A frame that resumed and paused again played in between; only a frame paused throughout is watched.
    if (pausedBefore && !resumed) {
        // Both lists are in instance-id order, as the manager's snapshot is.
        auto before = pausedPositions.begin();
        for (const auto& [id, position] : positionsNow) {
            // Walks both sorted lists together. With 3, 5, 9 before and 3, 7, 9 now, 3 and 9 are
            // compared, 5 is skipped as gone, and 7 finds no partner and is not counted.
            while (before != pausedPositions.end() && before->first < id) {
                ++before;
            }
            if (before != pausedPositions.end() && before->first == id && before->second != position) {
                ++movesWhilePaused;
            }
        }
    }
    // This frame's positions become the next baseline, and the old list's storage is reused.
    pausedPositions.swap(positionsNow);
    pausedBefore = true;
}

// The result depends on the order of feeding as well as on the values. Adding, removing or
// reordering a field changes the hashes, so they no longer match ones recorded earlier.
std::uint64_t RunStats::StateHash() const {
    Hasher hasher;
    if (game::Player* hero = player.Get()) {
        hasher.Add(hero->GetTransform().Position());
        hasher.Add(static_cast<std::uint64_t>(hero->ActorData().RemainingHealth()));
        hasher.Add(static_cast<std::uint64_t>(hero->State()));
    }
    for (game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
        hasher.Add(static_cast<std::uint64_t>(balloon->GetUnitType()));
        hasher.Add(static_cast<std::uint64_t>(balloon->State()));
        hasher.Add(balloon->GetTransform().Position());
        hasher.Add(static_cast<std::uint64_t>(balloon->_ActorData.remainingHealth));
        hasher.Add(static_cast<std::uint64_t>(balloon->IsAttackable()));
    }
    const game::MissionDataManager& missions = game::MissionDataManager::Instance();
    hasher.Add(missions.PlayerScores().ToString());
    hasher.Add(missions.MissionScore().ToString());
    hasher.Add(static_cast<std::uint64_t>(missions.CurrentMission()));
    const game::SkillDataManager& skills = game::SkillDataManager::Instance();
    hasher.Add(static_cast<std::uint64_t>(skills.BonusCount()));
    hasher.Add(skills.LvScores().ToString());
    hasher.Add(static_cast<std::uint64_t>(coinsCollected));
    return hasher.Value();
}

// The initial 0 leaves the watch off, since AfterFrame looks only when the half size is above 0.
void RunStats::WatchWalls(float halfSize) {
    wallsHalfSize = halfSize;
}

// Counts stretches, not frames. An object outside in frames 10 to 12, back inside at 13 and out
// again at 20 counts twice. This relies on Forget running after all of a frame's calls to Look.
void RunStats::OutsideWatch::Look(std::int32_t id, bool outside, std::int64_t frame) {
    if (!outside) {
        return;
    }
    const auto [entry, fresh] = seen.try_emplace(id, frame);
    if (fresh) {
        ++count;
    } else {
        entry->second = frame;
    }
}

void RunStats::OutsideWatch::Forget(std::int64_t frame) {
    // Whatever was not out there this frame came back in (or went back to its pool).
    std::erase_if(seen, [frame](const auto& entry) { return entry.second != frame; });
}

void RunStats::LookOutsideWalls() {
    ++frameCount;
    const auto outside = [this](const glm::vec3& position) {
        // The area is a square and height is ignored. The limit itself is inside: with a half size
        // of 10, x = 10 is in and 10.1 is out.
        return std::abs(position.x) > wallsHalfSize || std::abs(position.z) > wallsHalfSize;
    };
    for (game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
        balloonsOutside.Look(balloon->GetSceneObject().InstanceId(),
                             outside(balloon->GetTransform().Position()), frameCount);
    }
    for (const engine::Ref<engine::SceneObject>& coin : game::OCPickables::Instance().OutCoins()) {
        // A coin that is gone or switched off is not looked at, so Forget drops it and a later
        // stretch counts anew.
        if (const engine::SceneObject* object = coin.Get(); object != nullptr && object->ActiveSelf()) {
            coinsOutside.Look(object->InstanceId(), outside(object->GetTransform().Position()), frameCount);
        }
    }
    balloonsOutside.Forget(frameCount);
    coinsOutside.Forget(frameCount);
}

std::string RunStats::Hex(std::uint64_t hash) {
    // Sixteen digits and the closing zero byte. Leading zeros are kept, so 255 ends in ff after
    // fourteen zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace arena
