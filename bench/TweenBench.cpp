/*
 * Times frames of a host full of running tweens and reports heap allocations per frame, counted
 * after setup and warm-up.
 */
#include "AllocationCounter.h"

#include "engine/core/Host.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// One headless frame with this many move tweens playing on their own objects.
void BM_TweenFrame(benchmark::State& state) {
    engine::Host host;
    engine::Tweens::SetCapacity(2000, 2000);
    for (int i = 0; i < state.range(0); ++i) {
        engine::Transform& transform = host.GetScene().CreateObject("moving").GetTransform();
        // The huge duration keeps the tweens from finishing during the run, so the load stays the
        // same from frame to frame.
        engine::Tweens::Move(transform, {1.0f, 2.0f, 3.0f}, 1e6f).SetEase(engine::Ease::OutElastic);
    }
    host.Step(10);
    bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        host.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_TweenFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
