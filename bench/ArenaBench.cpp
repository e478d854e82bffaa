#include "app/common/AllocationCounter.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "balloons/MissionController.h"
#include "hero/Player.h"
#include "run/ArenaScene.h"
#include "run/ArenaTunables.h"

#include "engine/core/Host.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

/// The game's arena with `balloons` balloons of all six kinds chasing a hero that runs in a circle and
/// cannot fall; no waves, no weapons, so no frame spawns or pops.
class ChaseArena {
public:
    explicit ChaseArena(int balloons) {
        engine::StaticResets::ResetAll();
        host = std::make_unique<engine::Host>();
        arena::ArenaTunables tunables = arena::ArenaTunables::Load();
        tunables.maxBalloons = std::numeric_limits<int>::max();
        tunables.spawnInnerRadius = 2.0f;
        tunables.spawnOuterRadius = tunables.halfSize - 1.0f;
        player = &arena::BuildArenaScene(*host, tunables);
        game::MissionController::Instance().SetEnabled(false);
        player->SetEnabled(false);
        player->ActorData().SetRemainingHealth(std::numeric_limits<std::int64_t>::max() / 2);
        game::BalloonManager& manager = game::BalloonManager::Instance();
        for (int i = 0; i < balloons; ++i) {
            manager.AddBoids(i % 6, 1);
        }
        // Past the first frames, which grow what the run keeps (lists, caches), while the chase is still
        // spread out: left longer, the crowd packs behind the hero and the neighbour lists keep growing.
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
    }
    ~ChaseArena() {
        engine::Input::Reset();
        host.reset();
        engine::StaticResets::ResetAll();
    }

    /// One frame, the hero's stick turning half a radian per second: a circle of radius 6 at 3 units/s.
    void Frame() {
        angle += 0.5f / 45.0f;
        engine::Input::SetAxis("Horizontal", std::cos(angle));
        engine::Input::SetAxis("Vertical", -std::sin(angle));
        host->Frame();
    }

    std::unique_ptr<engine::Host> host;
    game::Player* player = nullptr;
    float angle = 0.0f;
};

// A full simulation frame: fixed steps, updates, late updates, no rendering.
void BM_ArenaFrame(benchmark::State& state) {
    ChaseArena arena(static_cast<int>(state.range(0)));
    bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        arena.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    std::size_t risks = 0;
    for (game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
        risks += balloon->OtherCollisionRisks.size();
    }
    state.counters["neighbours/balloon"] =
        benchmark::Counter(static_cast<double>(risks) / static_cast<double>(state.range(0)));
}
// The chase packs the crowd tighter as it goes, so every measurement covers the same stretch of it: 10 s
// of game time from the start (1 s at 10,000 balloons), the same frames in every run.
BENCHMARK(BM_ArenaFrame)->Arg(100)->Arg(1000)->Iterations(450)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrame)->Arg(10000)->Iterations(45)->Unit(benchmark::kMicrosecond);

// The balloon manager's neighbour lists alone, through the grid or by testing every pair.
void BM_NeighbourLists(benchmark::State& state) {
    ChaseArena arena(static_cast<int>(state.range(0)));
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
