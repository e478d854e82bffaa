/*
 * Runs the game without a window and checks the reports it gives: frame counts, scores,
 * repeatability and balloons staying where they belong. Most tests make one game and pass it to
 * RunHeadless, often several times, so they also show that a run leaves nothing behind that
 * changes the next. Reports are compared as JSON after their timing is removed. The last test does
 * the same through the built program and its report files.
 */
#include "support/TempDataDir.h"
#include "support/TempFolder.h"

#include "app/arena/HeadlessRunner.h"

#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace arena {
namespace {

// Takes the report by value, so the caller's own copy keeps its timing. Wall-clock figures vary
// between runs that are otherwise identical.
nlohmann::ordered_json WithoutTiming(nlohmann::ordered_json report) {
    report.erase("timing");
    return report;
}

TEST(HeadlessRunner, RunsTheAskedGameTimeOnTheFixedFrameClock) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    ArenaOptions options;
    options.seconds = 2.0;
    options.seed = 7;
    const RunReport report = RunHeadless(*arenaGame, options);
    // Two seconds give 90 frames of 1/45 s and 100 fixed steps of 0.02 s, so the counts do not
    // depend on how fast the machine is.
    EXPECT_EQ(report.frames, 90);
    EXPECT_EQ(report.fixedSteps, 100);
    EXPECT_NEAR(report.gameSeconds, 2.0, 1e-9);
    for (const char* name : {"Ground", "Hero", "BalloonManager", "MissionController", "MainCamera"}) {
        EXPECT_NE(std::find(report.sceneObjects.begin(), report.sceneObjects.end(), name),
                  report.sceneObjects.end())
            << name;
    }
    EXPECT_TRUE(report.ToJson().contains("timing"));
}

// Known values from the shipped tables: mission 0 sends twelve round balloons a wave (missions.csv
// "0@12"), a round balloon scores 2 (balloons.csv), and the first level-up needs 10 points. Without the
// bot the hero stands and throws: the first wave brings twelve balloons, the fifth pop fills the bar and
// pauses the game for good, so no second wave comes.
TEST(HeadlessRunner, AScriptedRunReportsTheTablesWavesKindsAndScore) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    ArenaOptions options;
    options.seconds = 25.0;
    options.seed = 1;
    const RunReport report = RunHeadless(*arenaGame, options);
    const game::RunState& game = report.game;
    EXPECT_EQ(game.waves, 1);
    EXPECT_EQ(game.spawned[0], 12);
    EXPECT_EQ(game.popped[0], 5);
    for (int kind = 1; kind < 6; ++kind) {
        EXPECT_EQ(game.spawned[static_cast<std::size_t>(kind)], 0) << "kind " << kind;
    }
    EXPECT_EQ(game.score, "10");
    EXPECT_EQ(game.levelUps, 1);
    // The JSON names the kinds where the state uses indices: index 0 appears as "round".
    const nlohmann::ordered_json json = report.ToJson()["game"];
    EXPECT_EQ(json["waves"], 1);
    EXPECT_EQ(json["spawned"]["round"], 12);
    EXPECT_EQ(json["spawned"]["total"], 12);
    EXPECT_EQ(json["popped"]["round"], 5);
    EXPECT_EQ(json["popped"]["dog"], 0);
}

// Wanders by a random step every frame, as the balloons will.
class Wanderer : public engine::Cloneable<Wanderer> {
public:
    void Update() override {
        // Draws from the engine's shared random source each frame, which is what lets a test see
        // whether the seed reaches it.
        const glm::vec2 step = engine::Random::InsideUnitCircle() * engine::Random::Range(0.0f, 0.1f);
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + glm::vec3(step.x, 0.0f, step.y));
    }
};

// Passed to RunHeadless as its setup step, to add objects to the scene that the game itself does
// not have.
void AddWanderers(engine::Host& host) {
    for (int i = 0; i < 3; ++i) {
        host.GetScene().CreateObject("Wanderer").AddComponent<Wanderer>();
    }
}

TEST(HeadlessRunner, SameSeedGivesTheSameReportApartFromTiming) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    ArenaOptions options;
    options.seconds = 3.0;
    options.seed = 42;
    const nlohmann::ordered_json first =
        WithoutTiming(RunHeadless(*arenaGame, options, AddWanderers).ToJson());
    EXPECT_EQ(first, WithoutTiming(RunHeadless(*arenaGame, options, AddWanderers).ToJson()));
    // A control for the equality above: if the wanderers' draws left no trace in the report, two
    // equal reports would say nothing about them.
    EXPECT_NE(first["nextRandomDraw"], RunHeadless(*arenaGame, options).ToJson()["nextRandomDraw"])
        << "the wanderers' draws do not show in the report";
    options.seed = 43;
    EXPECT_NE(first["nextRandomDraw"],
              RunHeadless(*arenaGame, options, AddWanderers).ToJson()["nextRandomDraw"])
        << "the seed does not reach the random source";
}

ArenaOptions Autoplay(std::uint64_t seed, double seconds) {
    ArenaOptions options;
    options.seconds = seconds;
    options.seed = seed;
    options.autoplay = true;
    return options;
}

TEST(HeadlessRunner, AnAutoplayRunPlaysAndRepeatsWithItsSeedOnly) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    ArenaOptions options = Autoplay(1, 45.0);
    const RunReport first = RunHeadless(*arenaGame, options);
    EXPECT_GT(first.game.popped[0], 0);
    EXPECT_GE(first.game.waves, 4);
    EXPECT_GE(first.game.levelUps, 1);
    EXPECT_EQ(first.game.skillPicks.size(), static_cast<std::size_t>(first.game.level));
    // One hash for each of the 45 game seconds, so two runs can be compared along the way and not
    // just at the end.
    EXPECT_EQ(first.game.stateHashes.size(), 45u);
    EXPECT_GT(first.timing.steadyFrames, 0);
    const RunReport again = RunHeadless(*arenaGame, options);
    // Both from the process's start, so the later run's first frame comes later.
    EXPECT_GT(first.timing.firstFrameMillis, 0.0);
    EXPECT_GT(again.timing.firstFrameMillis, first.timing.firstFrameMillis);
    // The whole report must match, not only the final hash, although both runs used the same game
    // object.
    EXPECT_EQ(WithoutTiming(first.ToJson()), WithoutTiming(again.ToJson()));
    options.seed = 2;
    const RunReport other = RunHeadless(*arenaGame, options);
    // Another seed has to change the outcome; otherwise the equality above could come from a run
    // that ignores its seed.
    EXPECT_NE(other.game.finalHash, first.game.finalHash);
    EXPECT_NE(other.game.stateHashes, first.game.stateHashes);
}

TEST(HeadlessRunner, EachBotSkillReplaysItsRunAndTheTwoPlayDifferently) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    ArenaOptions options = Autoplay(3, 60.0);
    const nlohmann::ordered_json naive = WithoutTiming(RunHeadless(*arenaGame, options).ToJson());
    options.bot = game::BotSkill::Skilled;
    const nlohmann::ordered_json skilled = WithoutTiming(RunHeadless(*arenaGame, options).ToJson());
    // The skilled run is repeated straight after itself, while the naive one is repeated after two
    // skilled runs, so a bot setting that outlived its run would show.
    EXPECT_EQ(skilled, WithoutTiming(RunHeadless(*arenaGame, options).ToJson()));
    EXPECT_NE(skilled["game"]["stateHashes"], naive["game"]["stateHashes"]);
    options.bot = game::BotSkill::Naive;
    EXPECT_EQ(naive, WithoutTiming(RunHeadless(*arenaGame, options).ToJson())) << "naive after skilled";
}

// Seed 1 used to leave most of its balloons frozen after the level-ups and deaths of its first ten minutes.
TEST(HeadlessRunner, ALongAutoplayRunLeavesNoBalloonFrozenAfterAResumeAndMovesNoneWhilePaused) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    const RunReport report = RunHeadless(*arenaGame, Autoplay(1, 600.0));
    // Zero counts prove little if the game hardly ever paused, so the test first asks for at least
    // 20 level-ups and deaths together.
    ASSERT_GE(report.game.levelUps + report.game.deaths, 20) << "too few pauses to tell";
    EXPECT_EQ(report.game.frozenAfterResume, 0);
    EXPECT_EQ(report.game.movesWhilePaused, 0);
    const nlohmann::ordered_json json = report.ToJson()["game"];
    EXPECT_EQ(json["frozenAfterResume"], 0);
    EXPECT_EQ(json["movesWhilePaused"], 0);
}

TEST(HeadlessRunner, AnAutoplayRunKeepsEveryBalloonAndCoinInsideTheWalls) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    ArenaOptions options;
    options.seconds = 300.0;
    options.seed = 3;
    options.autoplay = true;
    const RunReport report = RunHeadless(*arenaGame, options);
    // Enough balloons must have spawned and popped for the zero counts below to mean something.
    EXPECT_GT(report.game.spawned[0], 50);
    EXPECT_GT(report.game.popped[0], 20) << "every pop drops coins";
    EXPECT_EQ(report.game.balloonsOutsideWalls, 0);
    EXPECT_EQ(report.game.coinsOutsideWalls, 0);
    EXPECT_EQ(report.ToJson()["game"]["balloonsOutsideWalls"], 0);
}

// A file that cannot be opened reads as an empty string, which the JSON parser then rejects with
// an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HeadlessRunner, TheGameBinaryWritesRepeatableReports) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pop-arena-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        // Each run writes its own file, so the second report cannot be mistaken for a leftover of
        // the first.
        const std::filesystem::path file = dir / ("run" + std::to_string(run) + ".json");
        const std::string command = std::string(POP_ARENA_PATH) +
                                    " --headless --seconds 1 --seed 5 --report " + file.string() +
                                    " > /dev/null";
        // A non-zero status stops the test here, before it tries to parse a report that may not
        // have been written.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        reports[run] = WithoutTiming(nlohmann::ordered_json::parse(ReadFile(file))).dump();
    }
    // Compared as dumped text, so the order of the fields has to repeat as well as their values.
    EXPECT_EQ(reports[0], reports[1]);
    const std::string bad = std::string(POP_ARENA_PATH) + " --headless --seconds -1 > /dev/null 2>&1";
    // A negative length must be refused with a failing exit status; the output is discarded
    // because only the status matters.
    EXPECT_NE(std::system(bad.c_str()), 0);
}

} // namespace
} // namespace arena
