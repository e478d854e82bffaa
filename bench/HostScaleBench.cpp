// The host under the loads the game brings: many triggers and colliders, pooled and replaced objects,
// transforms read every frame, tweens killed per target.

#include "HostFrames.h"

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Idle : public engine::Cloneable<Idle> {};

glm::vec3 GridPoint(int i, float spacing) {
    return {static_cast<float>(i % 70) * spacing, 0.0f, static_cast<float>(i / 70) * spacing};
}

// Frames of a scene with this many sphere triggers and nothing moving.
void BM_StaticTriggersFrame(benchmark::State& state) {
    engine::Host host;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& object = host.GetScene().CreateObject("trigger");
        object.GetTransform().SetPosition(GridPoint(i, 2.0f));
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetIsTrigger(true);
    }
    host.Step(10);
    bench::RunHostFrames(state, host);
}
BENCHMARK(BM_StaticTriggersFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A moving hero among this many solid colliders: it moves, then runs the 7 probes a controller step
// runs (ground and wall checks, a cast along the move, a few overlaps).
void BM_MovingProbesAmongColliders(benchmark::State& state) {
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& object = scene.CreateObject("obstacle");
        object.GetTransform().SetPosition(GridPoint(i, 2.0f) + glm::vec3(1.0f, 0.5f, 1.0f));
        if (i % 2 == 0) {
            object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.8f));
        } else {
            object.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        }
    }
    engine::SceneObject& hero = scene.CreateObject("hero");
    hero.SetLayer(3);
    hero.AddComponent<engine::CapsuleCollider>().SetCenter(glm::vec3(0, 1, 0));
    host.Step(2);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(host);
    std::vector<engine::Collider*> found;
    engine::RaycastHit hit;
    const engine::LayerMask others = ~engine::LayerBit(3);
    float x = 0.0f;
    auto step = [&] {
        x = x > 20.0f ? 0.0f : x + 0.01f;
        hero.GetTransform().SetPosition(glm::vec3(x, 0.0f, 10.0f));
        const glm::vec3 bottom(x, 0.5f, 10.0f);
        const glm::vec3 top(x, 1.5f, 10.0f);
        physics.CheckCapsule(bottom, top, 0.5f, others);
        physics.OverlapCapsule(bottom, top, 0.5f, found, others);
        physics.CapsuleCast(bottom, top, 0.5f, glm::vec3(1, 0, 0), hit, 0.2f, others);
        physics.CapsuleCast(bottom, top, 0.5f, glm::vec3(0, -1, 0), hit, 0.2f, others);
        physics.Raycast(bottom, glm::vec3(0, -1, 0), hit, 1.0f, others);
        physics.CheckSphere(bottom, 0.5f, others);
        physics.OverlapSphere(top, 0.6f, found, others);
    };
    for (int i = 0; i < 10; ++i) {
        step();
    }
    bench::AllocationScope allocations;
    std::int64_t steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(steps));
}
BENCHMARK(BM_MovingProbesAmongColliders)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A scene of this many objects (each with a collider and an idle component); per frame 20 pooled
// objects wake and 20 go to sleep. Timed: the 40 switches and the physics sync they cause; the rest of
// the frame runs untimed.
void BM_PooledWakeSleep(benchmark::State& state) {
    engine::Host host;
    std::vector<engine::SceneObject*> pool;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& object = host.GetScene().CreateObject("pooled");
        object.GetTransform().SetPosition(GridPoint(i, 2.0f));
        object.AddComponent<Idle>();
        object.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        pool.push_back(&object);
    }
    for (int i = 0; i < 20; ++i) {
        pool[static_cast<std::size_t>(i)]->SetActive(false);
    }
    host.Step(10);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(host);
    std::size_t next = 0;
    auto switchTwenty = [&] {
        for (std::size_t i = 0; i < 20; ++i) {
            pool[(next + i) % pool.size()]->SetActive(true);
            pool[(next + 20 + i) % pool.size()]->SetActive(false);
        }
        next = (next + 20) % pool.size();
        physics.SyncTransforms();
    };
    for (int i = 0; i < 10; ++i) {
        switchTwenty();
        host.Frame();
    }
    bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        switchTwenty();
        state.PauseTiming();
        host.Frame();
        ++frames;
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_PooledWakeSleep)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A scene of this many objects; per frame 20 are destroyed and 20 clones of a template take their
// place. Timed: the 20 pairs, the end-of-frame flush that carries the destroys out and the physics sync
// of the new colliders; the rest of the frame runs untimed.
void BM_DestroyInstantiate(benchmark::State& state) {
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    engine::SceneObject& original = scene.CreateObject("balloon", &scene.TemplateRoot());
    original.AddComponent<Idle>();
    original.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    std::vector<engine::SceneObject*> live;
    for (int i = 0; i < state.range(0); ++i) {
        live.push_back(&scene.Instantiate(original, GridPoint(i, 2.0f), glm::quat(1, 0, 0, 0)));
    }
    host.Step(10);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(host);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            const std::size_t at = (next + static_cast<std::size_t>(i)) % live.size();
            scene.Destroy(*live[at]);
            live[at] =
                &scene.Instantiate(original, GridPoint(static_cast<int>(at), 2.0f), glm::quat(1, 0, 0, 0));
        }
        next = (next + 20) % live.size();
        scene.FlushDestroys();
        physics.SyncTransforms();
        state.PauseTiming();
        host.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyInstantiate)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Copies the world matrices of 10,000 transforms, four levels deep and none moved since the last read,
// into a draw list (arg 0), or sums their world position, rotation and matrix (arg 1).
void BM_ReadUnchangedTransforms(benchmark::State& state) {
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < 2500; ++i) {
        engine::Transform& root = scene.CreateObject("root").GetTransform();
        root.SetPosition(GridPoint(i, 2.0f));
        root.SetLocalScale(glm::vec3(1.5f));
        engine::Transform& mid = scene.CreateObject("mid", &root).GetTransform();
        mid.SetLocalPosition(glm::vec3(0, 1, 0));
        mid.SetLocalEulerAngles(glm::vec3(0, 30, 0));
        engine::Transform& leaf = scene.CreateObject("leaf", &mid).GetTransform();
        leaf.SetLocalPosition(glm::vec3(0, 0, 1));
        engine::Transform& tip = scene.CreateObject("tip", &leaf).GetTransform();
        tip.SetLocalPosition(glm::vec3(1, 0, 0));
        transforms.insert(transforms.end(), {&root, &mid, &leaf, &tip});
    }
    const bool all = state.range(0) == 1;
    std::vector<glm::mat4> drawList(transforms.size());
    for (auto _ : state) {
        if (!all) {
            for (std::size_t i = 0; i < transforms.size(); ++i) {
                drawList[i] = transforms[i]->LocalToWorldMatrix();
            }
            benchmark::DoNotOptimize(drawList.data());
            continue;
        }
        glm::vec3 sum(0.0f);
        for (const engine::Transform* t : transforms) {
            sum += glm::vec3(t->LocalToWorldMatrix()[3]);
            sum += t->Position();
            sum += glm::vec3(t->Rotation().x);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["transforms"] = static_cast<double>(transforms.size());
}
BENCHMARK(BM_ReadUnchangedTransforms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Kills the tweens of 100 targets among 10,000 live tweens (two on each of 5,000 targets), then makes
// them again outside the timing.
void BM_KillTweensOf100Targets(benchmark::State& state) {
    engine::Host host;
    engine::Tweens::SetCapacity(10000, 16);
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 5000; ++i) {
        engine::Transform& target = host.GetScene().CreateObject("target").GetTransform();
        targets.push_back(&target);
        engine::Tweens::Move(target, {1.0f, 2.0f, 3.0f}, 1e6f);
        engine::Tweens::Scale(target, 2.0f, 1e6f);
    }
    host.Frame();
    std::size_t next = 0;
    for (auto _ : state) {
        int killed = 0;
        for (std::size_t i = 0; i < 100; ++i) {
            killed += engine::Tweens::Kill(*targets[(next + i * 50) % targets.size()]);
        }
        benchmark::DoNotOptimize(killed);
        state.PauseTiming();
        host.Frame(); // releases the killed records
        for (std::size_t i = 0; i < 100; ++i) {
            engine::Transform& target = *targets[(next + i * 50) % targets.size()];
            engine::Tweens::Move(target, {1.0f, 2.0f, 3.0f}, 1e6f);
            engine::Tweens::Scale(target, 2.0f, 1e6f);
        }
        next = (next + 1) % 50;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KillTweensOf100Targets)->Unit(benchmark::kMicrosecond);

} // namespace
