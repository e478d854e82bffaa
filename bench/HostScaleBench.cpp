// The host under the loads the game brings: many triggers and colliders, pooled and replaced objects,
// transforms read every frame, tweens killed per target.

#include "HostFrames.h"

#include "engine/core/Host.h"
#include "engine/core/TransformBlock.h"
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

// Reads of world values, the same loops over transforms and over plain arrays: arg 0 copies the world
// matrices into a draw list, arg 1 sums the world positions, arg 2 every world value (matrix, position,
// rotation, scale).
template <class Source> void CopyMatrices(const Source& source, std::vector<glm::mat4>& drawList) {
    const std::size_t count = source.Count();
    for (std::size_t i = 0; i < count; ++i) {
        drawList[i] = source.Matrix(i);
    }
    benchmark::DoNotOptimize(drawList.data());
}

// Sums `read(i)` over all transforms, four a round into four sums, so that the reads, not one long
// chain of additions, set the pace.
template <class Read> void SumFourWays(std::size_t count, const Read& read) {
    glm::vec4 a(0.0f), b(0.0f), c(0.0f), d(0.0f);
    for (std::size_t i = 0; i + 4 <= count; i += 4) {
        a += read(i);
        b += read(i + 1);
        c += read(i + 2);
        d += read(i + 3);
    }
    benchmark::DoNotOptimize(a + b + c + d);
}

template <class Source> void SumPositions(const Source& source) {
    SumFourWays(source.Count(), [&](std::size_t i) { return glm::vec4(source.Position(i), 0.0f); });
}

template <class Source> void SumWorldValues(const Source& source) {
    SumFourWays(source.Count(), [&](std::size_t i) {
        const glm::quat& rotation = source.Rotation(i);
        return source.Matrix(i)[3] + glm::vec4(source.Position(i), rotation.x) +
               glm::vec4(source.Scale(i), rotation.w);
    });
}

template <class Source> void ReadWorldValues(benchmark::State& state, const Source& source) {
    std::vector<glm::mat4> drawList(source.Count());
    const std::int64_t arm = state.range(0);
    for (auto _ : state) {
        if (arm == 0) {
            CopyMatrices(source, drawList);
        } else if (arm == 1) {
            SumPositions(source);
        } else {
            SumWorldValues(source);
        }
    }
    state.counters["transforms"] = static_cast<double>(source.Count());
}

struct TransformSource {
    std::vector<const engine::Transform*> transforms;
    std::size_t Count() const { return transforms.size(); }
    const glm::mat4& Matrix(std::size_t i) const { return transforms[i]->LocalToWorldMatrix(); }
    const glm::vec3& Position(std::size_t i) const { return transforms[i]->Position(); }
    const glm::quat& Rotation(std::size_t i) const { return transforms[i]->Rotation(); }
    const glm::vec3& Scale(std::size_t i) const { return transforms[i]->LossyScale(); }
};

// 10,000 transforms, four levels deep, none moved since the last read.
void BM_ReadUnchangedTransforms(benchmark::State& state) {
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    TransformSource source;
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
        source.transforms.insert(source.transforms.end(), {&root, &mid, &leaf, &tip});
    }
    ReadWorldValues(state, source);
}
BENCHMARK(BM_ReadUnchangedTransforms)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The floor for the loops above: the same values in one plain array, reached through pointers as the
// transforms are.
struct PlainWorld {
    glm::mat4 matrix{1.0f};
    engine::WorldPose pose;
};
struct PlainSource {
    std::vector<const PlainWorld*> values;
    std::size_t Count() const { return values.size(); }
    const glm::mat4& Matrix(std::size_t i) const { return values[i]->matrix; }
    const glm::vec3& Position(std::size_t i) const { return values[i]->pose.position; }
    const glm::quat& Rotation(std::size_t i) const { return values[i]->pose.rotation; }
    const glm::vec3& Scale(std::size_t i) const { return values[i]->pose.scale; }
};

void BM_ReadPlainWorldValues(benchmark::State& state) {
    const std::vector<PlainWorld> values(10'000);
    PlainSource source;
    for (const PlainWorld& value : values) {
        source.values.push_back(&value);
    }
    ReadWorldValues(state, source);
}
BENCHMARK(BM_ReadPlainWorldValues)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
