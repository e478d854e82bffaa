#include "support/Command.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using testsupport::CommandResult;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

nlohmann::json ReadJson(const fs::path& path) {
    return nlohmann::json::parse(ReadText(path));
}

// A stand-in for the game: it writes the report prepared for its seed, or dies by a signal where a file
// says so, as a crashed game would.
class FakeArena {
public:
    FakeArena() {
        WriteText(Program(),
                  "#!/bin/sh\n"
                  "while [ $# -gt 0 ]; do\n"
                  "  case \"$1\" in --seed) seed=$2; shift;; --report) report=$2; shift;; esac\n"
                  "  shift\n"
                  "done\n"
                  "dir=$(dirname \"$0\")\n"
                  "if [ -e \"$dir/$seed.crash\" ]; then echo \"seed $seed goes down\"; kill -SEGV $$; fi\n"
                  "cp \"$dir/$seed.json\" \"$report\"\n");
        fs::permissions(Program(), fs::perms::owner_all);
    }

    fs::path Program() const { return folder.Path() / "arena.sh"; }

    // A report of a 600 s run: deaths, level-ups and missions at the given seconds, the first spawn of each
    // kind, and the series with the hero down in the samples `downSamples` names (1-based).
    void Report(int seed, const std::vector<double>& deaths, const std::vector<double>& levelUps,
                const std::vector<double>& missions, const std::vector<nlohmann::json>& firstSpawns,
                const std::vector<double>& runSeconds, const std::vector<int>& levels, int downSamples,
                int balloonsOutside) const {
        nlohmann::json series;
        series["everySeconds"] = 10;
        for (int sample = 1; sample <= 60; ++sample) {
            series["seconds"].push_back(sample * 10.0);
            series["alive"].push_back(sample > downSamples);
            series["level"].push_back(levels[static_cast<std::size_t>(sample - 1) * levels.size() / 60]);
        }
        const char* kinds[] = {"round", "dog", "unicorn", "squid", "poppy", "crab"};
        nlohmann::json spawns;
        for (std::size_t kind = 0; kind < 6; ++kind) {
            spawns[kinds[kind]] = firstSpawns[kind];
        }
        const nlohmann::json report = {{"seed", seed},
                                       {"seconds", 600.0},
                                       {"game",
                                        {{"runSeconds", runSeconds},
                                         {"balloonsOutsideWalls", balloonsOutside},
                                         {"coinsOutsideWalls", 0},
                                         {"deathSeconds", deaths},
                                         {"levelUpSeconds", levelUps},
                                         {"missionSeconds", missions},
                                         {"firstSpawnSeconds", spawns},
                                         {"series", series}}}};
        WriteText(folder.Path() / (std::to_string(seed) + ".json"), report.dump());
    }

    void Crash(int seed) const { WriteText(folder.Path() / (std::to_string(seed) + ".crash"), ""); }

private:
    testsupport::TempFolder folder;
};

void ExpectSpread(const nlohmann::json& summary, const std::string& figure, std::vector<double> expected) {
    SCOPED_TRACE(figure);
    const char* keys[] = {"median", "p25", "p75", "min", "max"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(summary.at(figure).at(keys[i]).get<double>(), expected[i], 1e-9) << keys[i];
    }
}

nlohmann::json WithoutTiming(nlohmann::json report) {
    report.erase("timing");
    return report;
}

} // namespace

// Four prepared runs of 600 s: each figure over them, with a moment that never came counted as the run's
// length, and the quartiles between the closest ranks.
TEST(PopToolBalance, TheSummarySpreadsEachFigureOverTheRuns) {
    FakeArena arena;
    const nlohmann::json never;
    const std::vector<nlohmann::json> early = {0.0, 20.0, 40.0, 60.0, 80.0, 100.0};
    arena.Report(1, {30.0, 200.0}, {10.0, 50.0, 90.0}, {100.0}, early, {300.0}, {1, 2, 3}, 6, 0);
    arena.Report(2, {60.0}, {20.0}, {100.0, 200.0}, early, {}, {1, 4}, 0, 2);
    arena.Report(3, {90.0, 100.0, 110.0}, {}, {50.0, 130.0, 140.0}, {0.0, 5.0, 5.0, 5.0, 5.0, never},
                 {120.0, 400.0}, {1}, 30, 0);
    arena.Report(4, {}, {5.0, 10.0, 15.0, 20.0, 25.0, 30.0}, {1.0, 2.0, 3.0}, early, {}, {2, 5}, 60, 1);
    testsupport::TempFolder out;

    const CommandResult run =
        testsupport::RunPopTool("balance --seeds 4 --seconds 600 --jobs 2 --arena " +
                                arena.Program().string() + " --out " + out.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json summary = ReadJson(out.Path() / "summary.json");
    EXPECT_EQ(summary.at("runs"), 4);
    EXPECT_TRUE(summary.at("failed").empty());
    //                                      median  p25    p75    min    max
    ExpectSpread(summary, "firstDeathSeconds", {75.0, 52.5, 217.5, 30.0, 600.0});
    ExpectSpread(summary, "firstLevelUpSeconds", {15.0, 8.75, 165.0, 5.0, 600.0});
    ExpectSpread(summary, "levelUpIntervalFirst10Min", {400.0, 175.0, 600.0, 100.0, 600.0});
    ExpectSpread(summary, "allKindsSeenSeconds", {100.0, 100.0, 225.0, 100.0, 600.0});
    ExpectSpread(summary, "runEndSeconds", {450.0, 255.0, 600.0, 120.0, 600.0});
    ExpectSpread(summary, "aliveShareFirst15Min", {0.7, 0.375, 0.925, 0.0, 1.0});
    ExpectSpread(summary, "levelAt10Min", {3.5, 2.5, 4.25, 1.0, 5.0});
    // The third run's second run takes two of its three missions.
    ExpectSpread(summary, "missionsAt30Min", {2.0, 1.75, 2.25, 1.0, 3.0});
    ExpectSpread(summary, "deathsPer30Min", {4.5, 2.25, 6.75, 0.0, 9.0});
    ExpectSpread(summary, "balloonsOutsideWalls", {0.5, 0.0, 1.25, 0.0, 2.0});
    ExpectSpread(summary, "coinsOutsideWalls", {0.0, 0.0, 0.0, 0.0, 0.0});
}

// A child that dies midway is named with its seed in the output and the summary, the others still count,
// and the command fails.
TEST(PopToolBalance, ACrashedRunIsReportedAsFailedWithItsSeed) {
    FakeArena arena;
    const std::vector<nlohmann::json> early = {0.0, 20.0, 40.0, 60.0, 80.0, 100.0};
    for (int seed = 1; seed <= 3; ++seed) {
        arena.Report(seed, {30.0}, {10.0}, {}, early, {}, {1}, 0, 0);
    }
    arena.Crash(2);
    testsupport::TempFolder out;

    const CommandResult run =
        testsupport::RunPopTool("balance --seeds 3 --seconds 600 --arena " + arena.Program().string() +
                                " --out " + out.Path().string());
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("seed 2 failed: killed by signal 11"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("seed 2 goes down"), std::string::npos) << "its last words\n" << run.output;
    const nlohmann::json summary = ReadJson(out.Path() / "summary.json");
    EXPECT_EQ(summary.at("runs"), 2);
    ASSERT_EQ(summary.at("failed").size(), 1u) << summary.dump();
    EXPECT_EQ(summary.at("failed")[0].at("seed"), 2);
}

// The game's own runs: the same seeds give the same reports and summary whether one or eight play at once.
TEST(PopToolBalance, TheSummaryDoesNotDependOnTheJobs) {
    testsupport::TempFolder one;
    testsupport::TempFolder eight;
    for (const auto& [out, jobs] : {std::pair{&one, 1}, std::pair{&eight, 8}}) {
        const CommandResult run =
            testsupport::RunPopTool("balance --seeds 3 --seconds 40 --jobs " + std::to_string(jobs) +
                                    " --out " + out->Path().string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    EXPECT_EQ(ReadJson(one.Path() / "summary.json"), ReadJson(eight.Path() / "summary.json"));
    for (int seed = 1; seed <= 3; ++seed) {
        const std::string name = "runs/" + std::to_string(seed) + ".json";
        const nlohmann::json report = ReadJson(one.Path() / name);
        EXPECT_EQ(WithoutTiming(report), WithoutTiming(ReadJson(eight.Path() / name))) << name;
        EXPECT_EQ(report.at("game").at("series").at("seconds").size(), 4u) << name;
    }
}

// A broken copy of the tables stops the command with the table check's own line before any run starts.
TEST(PopToolBalance, BrokenTablesStopItBeforeAnyRun) {
    testsupport::TempFolder tables;
    fs::copy(fs::path(POP_TEST_ASSETS_DIR) / "CSV", tables.Path());
    // The first mission's waves name a kind with no row.
    std::istringstream lines(ReadText(tables.Path() / "missions.csv"));
    std::string text;
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (number == 3) {
            const std::size_t first = line.find(',');
            line = line.substr(0, first + 1) + "9@2" + line.substr(line.find(',', first + 1));
        }
        text += line + "\n";
    }
    WriteText(tables.Path() / "missions.csv", text);
    FakeArena arena;
    testsupport::TempFolder out;

    const CommandResult run =
        testsupport::RunPopTool("balance --seeds 2 --seconds 600 --arena " + arena.Program().string() +
                                " --tables " + tables.Path().string() + " --out " + out.Path().string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("missions.csv:3: wave entry '9@2' names balloon kind 9, which has no row"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("no run started"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out.Path() / "logs" / "1.log")) << "a run started";
    EXPECT_FALSE(fs::exists(out.Path() / "summary.json"));
}
