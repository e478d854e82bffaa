/*
 * Measures the time and the heap allocations of one movement step of the character controller
 * among 200 or 5000 colliders. The benchmark builds a ground, a grid of obstacles and a hero,
 * steps the host, and warms the controller up before it takes the starting counts. Each timed
 * iteration puts the hero back at the origin, so the same step is repeated. Allocations come from
 * two sources, the allocation scope and the Bullet hooks, and are reported separately per step.
 */
#include "app/common/AllocationCounter.h"

#include "hero/SimpleCharacterController.h"

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

// Bullet allocates through its own hooks, not operator new: count those too.
std::atomic<std::uint64_t> bulletAllocations{0};

// Relaxed order is enough because the counter is only a tally and guards no other data. The memory
// comes from malloc, so the hook set beside this one has to release it with free.
void* CountedBulletAlloc(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedBulletFree(void* p) {
    std::free(p);
}

constexpr int kGroundLayer = 8;
constexpr int kObstacleLayer = 9;

// One movement step of the controller with the default 7 probes, on a ground with this many colliders
// around (boxes and spheres on a grid; the nearest stand within probe reach).
void BM_CharacterControllerStep(benchmark::State& state) {
    // Set before the host exists, so that blocks Bullet takes while the scene is built already
    // come from the matching pair of hooks.
    btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree);
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    engine::SceneObject& ground = scene.CreateObject("ground");
    ground.SetLayer(kGroundLayer);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height the hero is
    // placed at.
    ground.GetTransform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(100, 1, 100));
    // The ground counts as one of the colliders: an argument of 200 gives 199 obstacles.
    const int obstacles = static_cast<int>(state.range(0)) - 1;
    const int columns = obstacles < 1000 ? 20 : 70;
    for (int i = 0; i < obstacles; ++i) {
        engine::SceneObject& obstacle = scene.CreateObject("obstacle");
        obstacle.SetLayer(kObstacleLayer);
        // Integer division centres the grid and the added 1 moves it to odd coordinates, leaving
        // the origin free. With 20 columns x runs from -19 to 19, and the obstacles nearest the
        // hero are at (±1, ±1).
        const float x = static_cast<float>(i % columns - columns / 2) * 2.0f + 1.0f;
        const float z = static_cast<float>(i / columns - obstacles / columns / 2) * 2.0f + 1.0f;
        obstacle.GetTransform().SetPosition(glm::vec3(x, 0.5f, z));
        if (i % 2 == 0) {
            obstacle.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.8f));
        } else {
            obstacle.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        }
    }
    engine::SceneObject& hero = scene.CreateObject("hero");
    // Layer 3 is in neither of the masks set below, which keeps the hero's own capsule out of
    // both.
    hero.SetLayer(3);
    hero.AddComponent<engine::CapsuleCollider>().SetCenter(glm::vec3(0, 1, 0));
    engine::SceneObject& model = scene.CreateObject("model", &hero.GetTransform());
    auto& controller = hero.AddComponent<game::SimpleCharacterController>();
    controller._ControlType = game::ControlType::Transform;
    controller._RotTransform = &model.GetTransform();
    controller._GroundLayers = engine::LayerBit(kGroundLayer);
    controller._ObstacleLayers = engine::LayerBit(kObstacleLayer);
    controller._Gravity = -9.81f;
    host.Step(2);

    const glm::vec3 direction(0.6f, 0.0f, 0.8f);
    for (int i = 0; i < 10; ++i) { // grow the result lists
        hero.GetTransform().SetPosition(glm::vec3(0));
        controller.UpdateMovement(direction, 0.02f);
    }
    bench::AllocationScope allocations;
    // Read after the warm-up, so only the difference made by the measured steps is reported.
    const std::uint64_t bulletStart = bulletAllocations.load();
    std::int64_t steps = 0;
    for (auto _ : state) {
        hero.GetTransform().SetPosition(glm::vec3(0)); // the same spot each step: a steady state
        controller.UpdateMovement(direction, 0.02f);
        ++steps;
    }
    const double perStep = static_cast<double>(steps);
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations.Count()) / perStep);
    state.counters["bullet allocs/step"] =
        benchmark::Counter(static_cast<double>(bulletAllocations.load() - bulletStart) / perStep);
    benchmark::DoNotOptimize(controller.Velocity());
}
BENCHMARK(BM_CharacterControllerStep)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
