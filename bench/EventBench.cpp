// Invoking an event that has listeners, as per-frame events do.

#include "app/common/AllocationCounter.h"

#include "engine/core/Event.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_EventInvoke(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // Each listener adds its own index too: with 8 of them, one Invoke(1) raises sum by 8 + 28
        // = 36.
        event.Add([&sum, i](int v) { sum += v + i; });
    }
    // Opened only after the listeners are added, so what Add allocates stays out of the figure per
    // invoke.
    bench::AllocationScope allocations;
    std::int64_t invokes = 0;
    for (auto _ : state) {
        event.Invoke(1);
        ++invokes;
    }
    // Makes sum count as used, so the additions cannot be optimized away.
    benchmark::DoNotOptimize(sum);
    state.counters["allocations per invoke"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(invokes);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8);

} // namespace
