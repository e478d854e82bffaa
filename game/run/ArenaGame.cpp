/*
 * Connects the host's calls to the arena: it loads the configuration, builds a run, drives it
 * frame by frame and reports on it. Prepare comes before the first Start; Start then builds the
 * scene, hands its player to the flow, the counts and the optional bot, and BeforeFrame and
 * AfterFrame wrap each frame until End. The stats pointer doubles as the mark of a running game,
 * and State, Changes and AfterFrame fall back to empty results or do nothing without it. Choices,
 * revivals and pauses are passed on to GameFlow and PauseView.
 */
#include "run/ArenaGame.h"

#include "balloons/MissionController.h"
#include "data/AutoCsvReaderManager.h"
#include "data/CommonConfigLoader.h"
#include "data/CommonDataCollection.h"
#include "data/NetworkConfigLoader.h"
#include "data/PersistenceManager.h"
#include "devtools/DebugController.h"
#include "hero/Player.h"
#include "localization/LanguageUtils.h"
#include "localization/Localization.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "run/ArenaScene.h"
#include "run/ArenaTunables.h"
#include "run/AutoplayBot.h"
#include "run/GameFlow.h"
#include "run/RunStats.h"
#include "views/HomeView.h"
#include "views/PauseView.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// A missing or broken configuration stops the game at start, named.
void LoadConfiguration() {
    // Calls the loader and turns a NullReferenceError into a FormatError that names the asset.
    // Other errors pass through unchanged.
    const auto load = [](const std::string& asset, const auto& instance) {
        try {
            instance();
        } catch (const engine::NullReferenceError&) {
            throw engine::FormatError("Asset " + asset + " does not exist.");
        }
    };
    load("Config/CommonConfig", [] { CommonConfigLoader::Instance(); });
    load("Config/NetworkConfig", [] { NetworkConfigLoader::Instance(); });
    // The tables too: a missing or broken one stops the game here with its own error, not in the middle
    // of a run that would go on without balloons or skills.
    AutoCsvReaderManager& tables = AutoCsvReaderManager::Instance();
    // The returned tables are dropped on purpose: the calls are made only so that loading happens
    // here.
    tables.BalloonsCSVAutoModelDic();
    tables.SkillsCSVAutoModelDic();
    tables.SkillEffectsCSVAutoModelDic();
    tables.MissionsCSVAutoModelDic();
    tables.LocalizationCSVAutoModelDic();
}

// The run's language, as the settings would set it, before the scene's labels read it.
void SetRunLanguage(const std::string& code) {
    // The position of a code in LanguageCodes is used as its locale number, so the list and the
    // enum must keep the same length and order. This stops the build when a language is added to
    // only one of them.
    static_assert(LanguageCodes.size() == static_cast<std::size_t>(LanguageLocale::jp) + 1);
    // Stands for a run that names no language. It is handed to SetRunLocale too, so such a run
    // replaces the value set by the run before it.
    std::int32_t locale = -1;
    if (!code.empty()) {
        const auto found = std::find(LanguageCodes.begin(), LanguageCodes.end(), code);
        if (found == LanguageCodes.end()) {
            // Thrown before anything is set, so an unknown code leaves the current language as it
            // was.
            throw engine::ArgumentError("No language '" + code + "'", "language");
        }
        locale = static_cast<std::int32_t>(found - LanguageCodes.begin());
        Localization::SetLocale(locale);
        CommonDataCollection::SetLanguageLocale(locale);
    }
    Localization::SetRunLocale(locale);
}

// Keeps the order of the offers, so a position in the result is the same position in the flow's
// list.
std::vector<SkillStep> Steps(const std::vector<SkillOffer>& offers) {
    std::vector<SkillStep> steps;
    steps.reserve(offers.size());
    for (const auto& [skill, dimension] : offers) {
        steps.push_back({skill, dimension});
    }
    return steps;
}

} // namespace

std::unique_ptr<Game> MakeArenaGame() {
    return std::make_unique<ArenaGame>();
}

ArenaGame::ArenaGame() = default;

// Defined here and not in the header, where RunStats and AutoplayBot are only declared: unique_ptr
// needs the full types to destroy them.
ArenaGame::~ArenaGame() = default;

void ArenaGame::Prepare() {
    // A save key of the wrong form is reported now, not at the first save.
    PersistenceManager::Instance();
    LoadConfiguration();
    // Passes the function itself, not its result, so the system language is not read on this line.
    CommonDataCollection::SetLanguageSource(LanguageUtils::Get2LetterISOCodeFromSystemLanguage);
}

void ArenaGame::PrepareDrawing(engine::Renderer& renderer) {
    // Balloons come in crowds: their coarser levels are made on workers while the first frames are drawn.
    for (int unitType = 0; unitType < arena::ArenaPrefabs::BalloonKinds; ++unitType) {
        renderer.PrepareLevels(arena::ArenaPrefabs::BalloonModel(unitType));
    }
}

bool ArenaGame::ConsoleByDefault() const {
    return DebugController::DefaultAllowDebugging();
}

void ArenaGame::AddDebugConsole(engine::Host& inHost, bool open) {
    inHost.AddSubsystem<engine::ImGuiLayer>(inHost);
    auto& console = inHost.GetScene().CreateObject("DebugConsole").AddComponent<DebugController>();
    console.AllowDebugging = true;
    console.SetExpansion(open);
}

void ArenaGame::Start(engine::Host& inHost, const RunOptions& options) {
    // Ends a run still in progress, so the old bot and counts are gone before a new scene is
    // built. It must come first, because it also clears host and crowd, which are set next.
    End();
    host = &inHost;
    crowd = options.crowd;
    SetRunLanguage(options.language);
    const arena::ArenaTunables tunables = arena::ArenaTunables::Load();
    // The flow, the counts and the bot all work on this one player, so the scene has to be built
    // before them.
    Player& player = arena::BuildArenaScene(inHost, tunables);
    arena::GameFlow::Instance().Install(&player);
    if (options.startUp) {
        arena::AddStartUp(inHost);
    }
    stats = std::make_unique<arena::RunStats>(player);
    // A half size of 20 with walls 1 thick gives a limit of 19.
    stats->WatchWalls(tunables.halfSize - tunables.wallThickness);
    // Without autoplay the bot stays null, and BeforeFrame skips it.
    if (options.autoplay) {
        bot = std::make_unique<arena::AutoplayBot>(player, tunables, options.bot);
    }
}

void ArenaGame::BeforeFrame() {
    if (bot) {
        // The bot acts before the frame, so the frame about to run can already use its input.
        bot->Think();
    }
    arena::KeepCrowd(crowd);
}

void ArenaGame::AfterFrame(double frameSeconds) {
    if (stats) {
        stats->AfterFrame(frameSeconds);
    }
}

void ArenaGame::End() {
    // Same order as the members' own destruction: the bot goes first, while the counts still
    // exist. Calling this with no run started does no harm, since resetting an empty pointer does
    // nothing.
    bot.reset();
    stats.reset();
    crowd = 0;
    host = nullptr;
}

std::int64_t ArenaGame::Changes() const {
    return stats ? stats->Changes() : 0;
}

RunState ArenaGame::State() const {
    RunState state;
    // Also protects the use of host below: Start sets host before it creates the counts, and End
    // clears both.
    if (!stats) {
        return state;
    }
    const arena::GameFlow& flow = arena::GameFlow::Instance();
    state.waves = MissionController::Instance().WaveCount();
    state.spawned = stats->Spawned();
    state.popped = stats->Popped();
    state.hitsTaken = stats->HitsTaken();
    state.damageTaken = stats->DamageTaken();
    state.deaths = stats->Deaths();
    state.revivals = flow.Revivals();
    const MissionDataManager& missions = MissionDataManager::Instance();
    state.score = missions.PlayerScores().ToString();
    state.bestScore = missions.BestScore().ToString();
    state.level = SkillDataManager::Instance().BonusCount();
    state.levelUps = flow.LevelUps();
    state.cardsPressed = flow.CardsPressed();
    state.settlementPresses = flow.SettlementPresses();
    // The scene may hold no HomeView; the two coin fields then keep their defaults.
    if (const auto* home = host->GetScene().FindObjectOfType<HomeView>()) {
        state.coinsOnCounter = home->CoinsOnCounter();
        state.coinsInFlight = home->CoinsInFlight();
    }
    state.skillPicks = Steps(flow.Picks());
    // The mission number starts at 0 and rises by one per completed mission, so at number 3 three
    // are done.
    state.missionsCompleted = missions.CurrentMission();
    state.coinsCollected = stats->CoinsCollected();
    state.survivalSeconds = stats->SurvivalSeconds();
    for (const std::uint64_t hash : stats->SecondHashes().Values()) {
        state.stateHashes.push_back(arena::RunStats::Hex(hash));
    }
    // Goes with the list above: the hashes carry no times of their own, so a reader needs the
    // stride to place them.
    state.stateHashSeconds = stats->SecondHashes().Stride();
    state.finalHash = arena::RunStats::Hex(stats->StateHash());
    state.frozenAfterResume = stats->FrozenAfterResume();
    state.movesWhilePaused = stats->MovesWhilePaused();
    state.runs = stats->Runs();
    state.runSeconds = stats->RunSeconds();
    state.revivalsPaid = stats->RevivalsPaid();
    state.coinsSpent = stats->CoinsSpent();
    state.graceHitsBlocked = stats->GraceHitsBlocked();
    state.balloonsOutsideWalls = stats->BalloonsOutsideWalls();
    state.coinsOutsideWalls = stats->CoinsOutsideWalls();
    state.deathSeconds = stats->DeathSeconds();
    state.levelUpSeconds = stats->LevelUpSeconds();
    state.missionSeconds = stats->MissionSeconds();
    state.firstSpawnSeconds = stats->FirstSpawnSeconds();
    state.series = stats->Series();
    state.seriesEverySeconds = stats->SeriesEverySeconds();
    return state;
}

std::vector<SkillStep> ArenaGame::Offers() const {
    const arena::GameFlow& flow = arena::GameFlow::Instance();
    // With the choice closed the list is empty, so offers from an earlier level-up are not
    // reported as open.
    return flow.IsLevelUpOpen() ? Steps(flow.Offers()) : std::vector<SkillStep>{};
}

void ArenaGame::ChooseOffer(int index) {
    arena::GameFlow::Instance().ChooseOffer(index);
}

bool ArenaGame::Revive(bool keepBestScore) {
    return arena::GameFlow::Instance().Revive(keepBestScore);
}

bool ArenaGame::Pause() {
    return PauseView::Pause();
}

} // namespace game
