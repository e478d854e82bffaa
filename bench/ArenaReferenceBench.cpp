// The plain-array program of the balloons' per-frame rule, at the arena benchmark's crowd sizes and
// stretch of the chase (see ArenaBench.cpp, whose frames report their ratio to it).

#include "ChaseArena.h"
#include "CrowdReference.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_ArenaFrameReference(benchmark::State& state) {
    // The crowd of the arena benchmark as its measured frames begin, and its hero's path over them.
    bench::CrowdReference::Start start;
    std::vector<glm::vec2> heroPath;
    {
        bench::ChaseArena arena(static_cast<int>(state.range(0)));
        start = arena.CrowdStart();
        for (benchmark::IterationCount i = 0; i < state.max_iterations; ++i) {
            arena.Frame();
            heroPath.push_back(arena.Hero());
        }
    }
    bench::CrowdReference crowd(start);
    std::size_t frame = 0;
    for (auto _ : state) {
        crowd.Frame(heroPath[frame++]);
    }
    state.counters["neighbours/balloon"] = benchmark::Counter(crowd.NeighboursPerBalloon());
}
BENCHMARK(BM_ArenaFrameReference)->Arg(100)->Arg(1000)->Iterations(450)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrameReference)->Arg(10000)->Iterations(45)->Unit(benchmark::kMicrosecond);

} // namespace
