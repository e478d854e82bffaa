#pragma once

#include "app/common/AllocationCounter.h"

#include "engine/core/Host.h"

#include <benchmark/benchmark.h>

namespace bench {

/// Runs one frame of `host` per benchmark iteration and reports the heap allocations per frame.
inline void RunHostFrames(benchmark::State& state, engine::Host& host) {
    AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        host.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}

} // namespace bench
