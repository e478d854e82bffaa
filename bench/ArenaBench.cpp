#include "ChaseArena.h"
#include "CrowdReference.h"

#include "app/common/AllocationCounter.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A full simulation frame: fixed steps, updates, late updates, no rendering.
void BM_ArenaFrame(benchmark::State& state) {
    const int balloons = static_cast<int>(state.range(0));
    bench::ChaseArena arena(balloons);
    const bench::CrowdReference::Start start = arena.CrowdStart();
    std::vector<glm::vec2> heroPath;
    heroPath.reserve(static_cast<std::size_t>(state.max_iterations));
    bench::AllocationScope allocations;
    std::int64_t frames = 0;
    const double arenaStart = ThreadSeconds();
    for (auto _ : state) {
        arena.Frame();
        heroPath.push_back(arena.Hero());
        ++frames;
    }
    const double arenaTime = ThreadSeconds() - arenaStart;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    // The plain-array program over the same frames from the same start right after, in processor time
    // of this thread, which the machine's load changes least.
    bench::CrowdReference reference(start);
    const double referenceStart = ThreadSeconds();
    for (const glm::vec2& hero : heroPath) {
        reference.Frame(hero);
    }
    const double referenceTime = ThreadSeconds() - referenceStart;
    state.counters["us/frame"] = benchmark::Counter(arenaTime * 1e6 / static_cast<double>(frames));
    state.counters["reference_us"] = benchmark::Counter(referenceTime * 1e6 / static_cast<double>(frames));
    state.counters["x_reference"] = benchmark::Counter(arenaTime / referenceTime);
    // Over all balloons, those that strike counting none, as in the reference.
    const game::BalloonManager& manager = game::BalloonManager::Instance();
    std::int64_t neighbours = 0;
    for (const game::BaseBalloon* balloon : manager.AllBoids()) {
        if (balloon->NeighbourFrame() == manager.NeighbourFrame()) {
            neighbours += balloon->NeighbourCount();
        }
    }
    state.counters["neighbours/balloon"] =
        benchmark::Counter(static_cast<double>(neighbours) / static_cast<double>(balloons));
    state.counters["reference_neighbours"] = benchmark::Counter(reference.NeighboursPerBalloon());
}
// The chase packs the crowd tighter as it goes, so every measurement covers the same stretch of it: 10 s
// of game time from the start (1 s at 10,000 balloons), the same frames in every run.
BENCHMARK(BM_ArenaFrame)->Arg(100)->Arg(1000)->Iterations(450)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrame)->Arg(10000)->Iterations(45)->Unit(benchmark::kMicrosecond);

// The balloon manager's neighbour search alone: counts and means through the grid, or lists by testing
// every pair.
void BM_NeighbourLists(benchmark::State& state) {
    bench::ChaseArena arena(static_cast<int>(state.range(0)));
    game::BalloonManager& manager = game::BalloonManager::Instance();
    const bool grid = state.range(1) != 0;
    for (auto _ : state) {
        if (grid) {
            manager.UpdateAllNeighbours();
        } else {
            for (game::BaseBalloon* balloon : manager.AllBoids()) {
                manager.UpdateNeighbours(*balloon);
            }
        }
    }
    state.SetLabel(grid ? "grid" : "every pair");
}
BENCHMARK(BM_NeighbourLists)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
