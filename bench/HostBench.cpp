#include "HostFrames.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"

#include "engine/core/Host.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Idle : public engine::Component {};

// Overrides every per-frame hook with next to no work, so the frame pays the full call cost.
class Ticking : public engine::Component {
public:
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    std::int64_t ticks = 0;
};

// Cost of one headless frame of the host with this many idle components on their own objects.
void BM_HostFrameIdleComponents(benchmark::State& state) {
    engine::Host host;
    for (int i = 0; i < state.range(0); ++i) {
        host.GetScene().CreateObject("idle").AddComponent<Idle>();
    }
    host.Step(10); // past Start and the first frames
    bench::RunHostFrames(state, host);
}
BENCHMARK(BM_HostFrameIdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with components whose FixedUpdate, Update and LateUpdate all run.
void BM_HostFrameTickingComponents(benchmark::State& state) {
    engine::Host host;
    for (int i = 0; i < state.range(0); ++i) {
        host.GetScene().CreateObject("ticking").AddComponent<Ticking>();
    }
    host.Step(10);
    bench::RunHostFrames(state, host);
}
BENCHMARK(BM_HostFrameTickingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Receiver {
    int calls = 0;
};

// One publish reaching this many receivers, each with its own handler.
void BM_MessageBusPublish(benchmark::State& state) {
    game::MessageBus bus;
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    for (Receiver& receiver : receivers) {
        bus.Subscribe<game::SkillUpdate>(
            &receiver, [&receiver](const game::SkillUpdate&, const std::string&) { ++receiver.calls; });
    }
    const game::SkillUpdate message{1004, 107};
    const std::string sender;
    bus.Publish(message, sender); // warms the delivery buffer
    bench::AllocationScope allocations;
    std::int64_t publishes = 0;
    for (auto _ : state) {
        bus.Publish(message, sender);
        ++publishes;
    }
    benchmark::DoNotOptimize(receivers.data());
    state.counters["allocs/publish"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(publishes));
}
BENCHMARK(BM_MessageBusPublish)->Arg(100)->Unit(benchmark::kNanosecond);

// One receiver among this many leaves and joins again, as a pooled balloon does on every pop and wake.
void BM_MessageBusUnsubscribeSubscribe(benchmark::State& state) {
    game::MessageBus bus;
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    const auto subscribe = [&bus](Receiver& receiver) {
        bus.Subscribe<game::GamePause>(
            &receiver, [&receiver](const game::GamePause&, const std::string&) { ++receiver.calls; });
    };
    for (Receiver& receiver : receivers) {
        subscribe(receiver);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        Receiver& receiver = receivers[next];
        bus.Unsubscribe<game::GamePause>(&receiver);
        subscribe(receiver);
        next = (next + 7) % receivers.size();
    }
}
BENCHMARK(BM_MessageBusUnsubscribeSubscribe)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

} // namespace
