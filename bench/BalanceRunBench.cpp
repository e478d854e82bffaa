#include "app/arena/HeadlessRunner.h"
#include "run/Game.h"

#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <sched.h>
#include <stdlib.h>

namespace {

// Keeps the calling thread (and the threads it starts) on the one core it runs on now, and lets go after.
class OneCore {
public:
    OneCore() {
        sched_getaffinity(0, sizeof before, &before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof before, &before); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t before{};
};

/// What `pop-tool balance` plays for each seed: a 30-minute headless run with the naive bot, from a fresh
/// data folder, on one core. The goal is at most 10 s of wall time, so 16 seeds take a few minutes.
void BM_BalanceRunNaive30Min(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pop-bench-balance-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a data folder for the benchmark");
    }
    const OneCore core;
    arena::RunReport report;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(pattern);
        std::filesystem::create_directories(pattern);
        engine::StaticResets::ResetAll();
        engine::DataDirectory::SetPath(pattern);
        const std::unique_ptr<game::Game> game = game::MakeArenaGame();
        game->Prepare();
        arena::ArenaOptions options;
        options.headless = true;
        options.autoplay = true;
        options.seconds = 1800.0;
        options.seed = 3;
        state.ResumeTiming();
        report = arena::RunHeadless(*game, options);
    }
    state.counters["gameSeconds"] = report.gameSeconds;
    state.counters["deaths"] = static_cast<double>(report.game.deaths);
    state.counters["wallSeconds"] = report.timing.wallSeconds;
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_BalanceRunNaive30Min)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
