#include "app/arena/HeadlessRunner.h"

#include "app/arena/FrameStats.h"
#include "app/common/ArenaRendering.h"
#include "app/common/ProductInfo.h"
#include "balloons/MissionController.h"
#include "hero/Player.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "run/ArenaScene.h"
#include "run/AutoplayBot.h"
#include "run/GameFlow.h"
#include "run/RunStats.h"
#include "views/HomeView.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/kv/DataDirectory.h"

#include <chrono>
#include <cmath>
#include <memory>

namespace arena {

namespace {

/// Forgets the game state of an earlier run in this process (tests make several), keeping where assets
/// and data live. The first run keeps everything the program set up before it.
void FreshGameState() {
    static int runs = 0;
    if (runs++ == 0) {
        return;
    }
    const std::filesystem::path assets = engine::Assets::Root();
    const std::filesystem::path data = engine::DataDirectory::Path();
    engine::StaticResets::ResetAll();
    engine::Assets::SetRoot(assets);
    engine::DataDirectory::SetPath(data);
}

void FillGame(RunReport::Game& game, const RunStats& stats) {
    game.waves = game::MissionController::Instance().WaveCount();
    game.spawned = stats.Spawned();
    game.popped = stats.Popped();
    game.hitsTaken = stats.HitsTaken();
    game.damageTaken = stats.DamageTaken();
    game.deaths = stats.Deaths();
    game.revivals = GameFlow::Instance().Revivals();
    const game::MissionDataManager& missions = game::MissionDataManager::Instance();
    game.score = missions.PlayerScores().ToString();
    game.bestScore = missions.BestScore().ToString();
    game.level = game::SkillDataManager::Instance().BonusCount();
    game.levelUps = GameFlow::Instance().LevelUps();
    game.cardsPressed = GameFlow::Instance().CardsPressed();
    game.settlementPresses = GameFlow::Instance().SettlementPresses();
    if (const auto* home = engine::Host::Current().GetScene().FindObjectOfType<game::HomeView>()) {
        game.coinsOnCounter = home->CoinsOnCounter();
        game.coinsInFlight = home->CoinsInFlight();
    }
    game.skillPicks = GameFlow::Instance().Picks();
    game.missionsCompleted = missions.CurrentMission();
    game.coinsCollected = stats.CoinsCollected();
    game.survivalSeconds = stats.SurvivalSeconds();
    game.stateHashes = stats.SecondHashes();
    game.finalHash = RunStats::Hex(stats.StateHash());
}

} // namespace

RunReport RunHeadless(const ArenaOptions& options, const SceneExtras& extras,
                      const AllocationCounter& allocations) {
    using Clock = std::chrono::steady_clock;
    FreshGameState();
    engine::HostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.realtime = options.realtime;
    hostOptions.seed = options.seed;
    engine::Host host(hostOptions, ProductInfo());
    host.AddSubsystem<engine::AudioMixer>(options.sound ? engine::AudioMixer::Output::Device
                                                        : engine::AudioMixer::Output::Silent);
    ArenaRendering rendering(host, options);
    const ArenaTunables tunables = ArenaTunables::Load();
    game::Player& player = BuildArenaScene(host, tunables);
    GameFlow::Instance().Install(&player);
    if (options.autoplay) {
        // The bot plays through the views as a player would, from the loading screen on.
        AddStartUp(host);
    }
    if (extras) {
        extras(host);
    }
    RunStats stats(player);
    std::unique_ptr<AutoplayBot> bot;
    if (options.autoplay) {
        bot = std::make_unique<AutoplayBot>(player, tunables);
    }

    const auto frames = static_cast<std::int64_t>(std::ceil(options.seconds / hostOptions.frameTime - 1e-9));
    FrameStats all;
    FrameStats steady;
    FrameStats steadyAllocations;
    const Clock::time_point start = Clock::now();
    for (std::int64_t i = 0; i < frames && !host.QuitRequested(); ++i) {
        if (bot) {
            bot->Think();
        }
        KeepCrowd(options.crowd);
        const std::int64_t changesBefore = stats.Changes();
        const std::uint64_t allocationsBefore = allocations ? allocations() : 0;
        const Clock::time_point frameStart = Clock::now();
        host.Frame();
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count();
        const std::uint64_t allocationsAfter = allocations ? allocations() : 0;
        all.Add(micros);
        // The first frame builds what the run keeps (pools, caches); it is not a steady one.
        if (i > 0 && stats.Changes() == changesBefore) {
            steady.Add(micros);
            steadyAllocations.Add(static_cast<double>(allocationsAfter - allocationsBefore));
        }
        stats.AfterFrame(hostOptions.frameTime);
        rendering.AfterFrame();
    }
    rendering.Finish();
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    RunReport report;
    report.seed = options.seed;
    report.autoplay = options.autoplay;
    report.seconds = options.seconds;
    report.frameSeconds = hostOptions.frameTime;
    report.frames = engine::Time::FrameCount();
    report.fixedSteps = engine::Time::FixedStepCount();
    report.gameSeconds = engine::Time::TimeSinceStart();
    for (engine::SceneObject* object : host.GetScene().RootObjects()) {
        report.sceneObjects.push_back(object->Name());
    }
    report.nextRandomDraw = engine::Random::NextUInt();
    FillGame(report.game, stats);
    report.timing.wallSeconds = wallSeconds;
    report.timing.meanFrameMicros = all.Mean();
    report.timing.p99FrameMicros = all.Quantile(0.99);
    report.timing.maxFrameMicros = all.Max();
    report.timing.steadyFrames = steady.Count();
    report.timing.steadyMeanFrameMicros = steady.Mean();
    report.timing.steadyP99FrameMicros = steady.Quantile(0.99);
    report.timing.steadyMaxFrameMicros = steady.Max();
    report.timing.allocationsCounted = static_cast<bool>(allocations);
    report.timing.steadyMeanAllocations = steadyAllocations.Mean();
    report.timing.steadyMaxAllocations = steadyAllocations.Max();
    return report;
}

} // namespace arena
