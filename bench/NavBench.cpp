#include "app/common/AllocationCounter.h"

#include "actors/IVelocityObject.h"
#include "flock/Boid.h"
#include "flock/BoidManager.h"
#include "flock/FlockScene.h"

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Scan of the flock demo's arena (18 colliders) into a graph.
void BM_NavScanFlockArena(benchmark::State& state) {
    engine::Host host;
    arena::AddFlockArenaColliders(host);
    engine::Navigation& navigation = engine::Navigation::Of(host);
    arena::ConfigureFlockNavigation(navigation);
    for (auto _ : state) {
        navigation.Scan();
        benchmark::DoNotOptimize(navigation.Graph());
    }
}
BENCHMARK(BM_NavScanFlockArena)->Unit(benchmark::kMillisecond);

// One path query between random walkable points of the demo arena; reports the median and the 99th
// percentile of single queries, and allocations per query (into a path that has grown once).
void BM_NavPathQuery(benchmark::State& state) {
    engine::Host host;
    arena::AddFlockArenaColliders(host);
    engine::Navigation& navigation = engine::Navigation::Of(host);
    arena::ConfigureFlockNavigation(navigation);
    navigation.Scan();
    const engine::NavMesh& mesh = *navigation.Graph();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coordinate(-7.5f, 7.5f);
    std::vector<glm::vec3> points;
    while (points.size() < 512) {
        if (std::optional<glm::vec3> p = mesh.NearestWalkable({coordinate(rng), 0.0f, coordinate(rng)})) {
            points.push_back(*p);
        }
    }
    engine::NavPath path;
    path.vectorPath.reserve(64);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::size_t i = 0;
    std::int64_t found = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        const glm::vec3& a = points[i % points.size()];
        const glm::vec3& b = points[(i * 7 + 3) % points.size()];
        const auto start = std::chrono::steady_clock::now();
        found += mesh.FindPath(a, b, path, 0.6f) ? 1 : 0;
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++i;
    }
    const std::uint64_t allocated = allocations.Count();
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(i);
    state.counters["allocs/query"] = static_cast<double>(allocated) / static_cast<double>(i);
}
BENCHMARK(BM_NavPathQuery);

// Walks a circle of radius 5 at 1.5 units per second.
class CircleCursor : public engine::Cloneable<CircleCursor>, public game::IVelocityObject {
public:
    glm::vec3 GetVelocity() override { return velocity; }
    glm::vec3 GetMovementDirection() override { return velocity; }
    void Update() override {
        angle += 0.3f * engine::Time::DeltaTime();
        const glm::vec3 next(5.0f * std::cos(angle), 0.0f, 5.0f * std::sin(angle));
        velocity = (next - GetTransform().Position()) / engine::Time::DeltaTime();
        GetTransform().SetPosition(next);
    }

private:
    float angle = 0.0f;
    glm::vec3 velocity{0.0f};
};

// A whole frame of a flock of N boids following a cursor round a 60 x 60 floor with ground sticking,
// obstacle look-ahead, grid neighbours and path requests; after 3 s of warm-up (the flock has formed and
// every buffer has grown), frame time and allocations per frame.
void BM_FlockFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    constexpr int Ground = 8;
    constexpr int Obstacle = 9;
    engine::SceneObject& floor = scene.CreateObject("Floor");
    floor.SetLayer(Ground);
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
    for (int i = 0; i < 8; ++i) {
        engine::SceneObject& block = scene.CreateObject("Block");
        block.SetLayer(Obstacle);
        block.GetTransform().SetPosition({-21.0f + 6.0f * static_cast<float>(i), 0.5f, 18.0f});
        block.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.0f, 2.0f});
    }
    engine::Navigation& navigation = engine::Navigation::Of(host);
    navigation.walkableLayers = engine::LayerBit(Ground);
    navigation.obstacleLayers = engine::LayerBit(Obstacle);
    navigation.settings.cellSize = 0.2f;
    navigation.Scan();

    engine::SceneObject& boid = scene.CreateObject("Boid", &scene.TemplateRoot());
    auto& body = boid.AddComponent<engine::SphereCollider>();
    body.SetRadius(0.2f);
    body.SetCenter({0.0f, 0.2f, 0.0f});
    // The body sphere only gives the ground probes their size: kept out of the physics world, so a big
    // flock does not crowd every query's broadphase.
    body.SetEnabled(false);
    boid.AddComponent<engine::PathRequester>();
    boid.AddComponent<game::Boid>();
    engine::SceneObject& holder = scene.CreateObject("Flock");
    holder.AddComponent<CircleCursor>();
    auto& flock = holder.AddComponent<game::BoidManager>();
    flock._Template = &boid;
    flock._DefaultParent = game::PoolObjectDefaultParent::World;
    flock._BoidsNum = count;
    flock._BirthInnerRadius = 0.5f;
    flock._BirthRadius = std::sqrt(static_cast<float>(count)) * 0.35f;
    // The demo's tuning; a wide flock follows from farther out before it asks for paths.
    flock._AIProperties = arena::FlockTuning();
    flock._AIProperties.CursorFollowOuterRadius = flock._BirthRadius * 1.6f;
    host.Step(135);

    std::int64_t frames = 0;
    std::int64_t seeking = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        host.Frame();
        ++frames;
    }
    const std::uint64_t allocated = allocations.Count();
    for (const game::Boid* b : flock.AllBoids()) {
        seeking += b->boidState == game::BoidState::Seeking ? 1 : 0;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["boids"] = static_cast<double>(flock.AllBoids().size());
    state.counters["seeking_at_end"] = static_cast<double>(seeking);
}
BENCHMARK(BM_FlockFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
