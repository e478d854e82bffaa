#include "HostFrames.h"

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
        engine::Tweens::Move(transform, {1.0f, 2.0f, 3.0f}, 1e6f).SetEase(engine::Ease::OutElastic);
    }
    host.Step(10);
    bench::RunHostFrames(state, host);
}
BENCHMARK(BM_TweenFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
