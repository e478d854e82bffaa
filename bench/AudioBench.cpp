#include "app/common/AllocationCounter.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Host.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"
#include "sound/SoundManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A headless host with the sound manager and the shipped clips, on the silent mixer (0) or the SDL
// device through the dummy driver (1), in a fresh data folder.
class SoundScene {
public:
    explicit SoundScene(bool device) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pop-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        engine::DataDirectory::SetPath(dir);
        if (device) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            host.AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Device);
        }
        game::SoundManager::Instance();
        host.Step();
    }
    ~SoundScene() {
        engine::StaticResets::ResetAll();
        std::filesystem::remove_all(dir);
    }
    game::SoundManager& Manager() { return game::SoundManager::Instance(); }

private:
    std::filesystem::path dir;
    engine::Host host;
};

// One effect started on a free source, then stopped so the next finds the source free again.
void BM_PlayEffect(benchmark::State& state) {
    SoundScene scene(state.range(0) != 0);
    game::SoundManager& manager = scene.Manager();
    manager.PlayEffect(game::Effects::POP); // decodes and caches nothing more after this
    manager.StopEffect();
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.PlayEffect(game::Effects::POP));
        manager.StopEffect();
    }
    state.counters["allocs/play"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["audible"] = engine::AudioMixer::Current().IsAudible() ? 1 : 0;
}
BENCHMARK(BM_PlayEffect)->Arg(0)->Arg(1)->ArgName("device")->Unit(benchmark::kMicrosecond);

// An effect asked for while every source is busy: dropped.
void BM_PlayEffectDropped(benchmark::State& state) {
    SoundScene scene(state.range(0) != 0);
    game::SoundManager& manager = scene.Manager();
    for (int i = 0; i < 4; ++i) {
        manager.PlayEffect(game::Effects::AIR_FLOW, true);
    }
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.PlayEffect(game::Effects::HIT));
    }
    state.counters["allocs/play"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayEffectDropped)->Arg(0)->Arg(1)->ArgName("device")->Unit(benchmark::kMicrosecond);

// The manager's per-frame work: reading the profile's music and sound switches (only with a device).
void BM_SoundManagerFrame(benchmark::State& state) {
    SoundScene scene(state.range(0) != 0);
    game::SoundManager& manager = scene.Manager();
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        manager.Update();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoundManagerFrame)->Arg(0)->Arg(1)->ArgName("device")->Unit(benchmark::kMicrosecond);

} // namespace
