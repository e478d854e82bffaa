/*
 * Measures the time and heap allocations of a frame in which 1000 animators each loop one short
 * state whose event names a listener on the same object. Set-up and the warm-up steps run before
 * the counter starts, so the per-frame figure covers the timed frames alone.
 */
#include "AllocationCounter.h"

#include "engine/anim/AnimationHooks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Host.h"

#include <benchmark/benchmark.h>

namespace {

struct Listener : engine::Component, engine::AnimationEventReceiver {
    int calls = 0;
    void OnStep() { ++calls; }
    const engine::AnimationHooks& GetAnimationHooks() const override {
        // A function-local static, so the table is built on the first call and handed out by
        // reference afterwards, without rebuilding it for each event.
        static const engine::AnimationHooks hooks = engine::AnimationHooks().Add("OnStep", &Listener::OnStep);
        return hooks;
    }
};

// One headless frame with this many animators looping a state whose event fires every few frames.
void BM_AnimatorFrame(benchmark::State& state) {
    engine::Host host;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& object = host.GetScene().CreateObject("animated");
        auto& animator = object.AddComponent<engine::Animator>();
        object.AddComponent<Listener>();
        animator.AddState("Walk", 0.1f, true).AddEvent(0.05f, "OnStep");
        animator.Play("Walk");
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
BENCHMARK(BM_AnimatorFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
