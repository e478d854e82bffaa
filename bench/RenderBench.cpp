/*
 * Measures what it costs to simulate and draw a populated arena into an offscreen target, GPU work
 * included. The benchmark creates a GL context, a host and a renderer, fills the scene through
 * BuildShowcase and warms it up. It then times whole frames while summing the renderer's
 * statistics, which are reported as per-frame averages. The scene comes from fixed formulas with
 * no random source, so runs with the same arguments lay out the same scene.
 */
#include "BenchPicture.h"
#include "app/common/AllocationCounter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Context.h"
#include "engine/render/gl/Device.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

#include <glm/gtc/quaternion.hpp>

namespace {

// Indexed together with BalloonTints: entry i here is drawn with tint i there, so both arrays must
// keep the same length and order.
constexpr std::array<const char*, 6> BalloonModels = {
    "Models/BalloonRound.glb", "Models/BalloonDog.glb",   "Models/BalloonUnicorn.glb",
    "Models/BalloonSquid.glb", "Models/BalloonPoppy.glb", "Models/BalloonCrab.glb",
};
constexpr std::array<glm::vec4, 6> BalloonTints = {{
    {0.95f, 0.26f, 0.30f, 1.0f},
    {0.25f, 0.62f, 0.98f, 1.0f},
    {0.93f, 0.60f, 0.95f, 1.0f},
    {0.62f, 0.38f, 0.95f, 1.0f},
    {1.00f, 0.78f, 0.18f, 1.0f},
    {1.00f, 0.48f, 0.20f, 1.0f},
}};

// Returns the renderer rather than the object, so a caller can switch off shadows or hand it
// straight to Animate.
engine::MeshRenderer& AddModel(engine::Host& host, const char* name, const char* model,
                               const glm::vec3& position, float yawDegrees,
                               const glm::vec4& tint = glm::vec4(1.0f)) {
    engine::SceneObject& object = host.GetScene().CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(model);
    renderer.SetTint(tint);
    return renderer;
}

// Adds a new Animator on each call, so call it once per object. The phase is a start offset as a
// fraction of the cycle; the callers here pass values from 0 to 6/7.
void Animate(engine::MeshRenderer& renderer, const char* state, float phase) {
    auto& animator = renderer.GetSceneObject().AddComponent<engine::Animator>();
    animator.AddState(state, 1.0f, true);
    animator.Play(state, 0, phase);
}

/// The arena as the game frames it: a portrait camera above and behind the hero, the sun, the hero in the
/// middle, `balloons` balloons of the six kinds around it walking, coins with trails, a pop.
void BuildShowcase(engine::Host& host, int balloons) {
    // The game's framing: 16 up, pitched 60 degrees down, a 40 degree field of view.
    engine::SceneObject& cameraObject = host.GetScene().CreateObject("Camera");
    // The distance back follows from the height and the pitch: 16 / tan(60 degrees) is about 9.24,
    // so a ray going down at 60 degrees from (0, 16, -9.24) meets the ground at the origin, where
    // the hero stands. Change the height or the pitch and this must change with it.
    cameraObject.GetTransform().SetPosition({0.0f, 16.0f, -16.0f / std::tan(glm::radians(60.0f))});
    cameraObject.GetTransform().SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
    cameraObject.AddComponent<engine::Camera>().SetFieldOfView(40.0f);
    engine::SceneObject& sun = host.GetScene().CreateObject("Sun");
    sun.GetTransform().SetForward({0.4f, -1.0f, 0.6f});
    sun.AddComponent<engine::Light>();

    AddModel(host, "Arena", "Models/Arena.glb", {0, 0, 0}, 0.0f).SetCastShadows(false);
    Animate(AddModel(host, "Hero", "Models/Hero.glb", {0, 0, 0}, 20.0f), "Run", 0.0f);

    // A deterministic scatter (golden angle spiral) keeps the balloons apart and the picture repeatable.
    for (int i = 0; i < balloons; ++i) {
        // The square root spreads the balloons over the area instead of crowding them near the
        // middle. With 100 balloons the radius runs from about 2.53 (i = 0) to 9.48 (i = 99),
        // which leaves the hero's spot free. With 0 balloons the body never runs, so there is no
        // division by zero.
        const float radius =
            2.0f + 7.5f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(balloons));
        const float angle = static_cast<float>(i) * 2.39996f;
        const glm::vec3 position(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        // Turns local +Z towards the centre. Balloon 0 lies on the +X axis, so its yaw is -90
        // degrees, which points +Z along -X.
        const float yaw = glm::degrees(std::atan2(-position.x, -position.z));
        const auto kind = static_cast<std::size_t>(i) % BalloonModels.size();
        // Seven phases against six kinds: the same kind and phase pair comes back only after 42
        // balloons, so neighbours don't walk in step.
        Animate(AddModel(host, "Balloon", BalloonModels[kind], position, yaw, BalloonTints[kind]), "Walk",
                static_cast<float>(i % 7) / 7.0f);
    }
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 position(-3.0f + static_cast<float>(i) * 1.2f, 0.0f, -2.5f);
        engine::MeshRenderer& coin = AddModel(host, "Coin", "Models/Coin.glb", position, 0.0f);
        Animate(coin, "Spin", static_cast<float>(i) / 6.0f);
    }
    engine::SceneObject& pop = host.GetScene().CreateObject("Pop");
    pop.GetTransform().SetPosition({2.0f, 0.8f, 2.0f});
    auto& particles = pop.AddComponent<engine::ParticleSystem>();
    // Looping keeps the effect going for however many frames the benchmark runs. A particle's
    // lifetime (0.6) is longer than one cycle (0.5), so successive bursts overlap.
    particles.SetLoop(true);
    particles.SetBurstCount(40);
    particles.SetDuration(0.5f);
    particles.SetStartLifetime(0.6f);
    particles.SetStartSpeed(3.0f);
    particles.SetSize(0.35f, 0.05f);
    particles.SetColorOverLife({1.0f, 0.4f, 0.5f, 1.0f}, {1.0f, 0.9f, 0.3f, 0.0f});
    particles.Play();
}

// One frame of the arena drawn offscreen at 540 x 960 with 4 or 1 samples per pixel (simulation of the
// animators included), waiting for the GPU to finish it. POP_BENCH_PICTURE=file.png writes the last frame.
void BM_RenderedArenaFrame(benchmark::State& state) {
    // Declared outside the inner block so that it outlives the host and the renderer, whose GL
    // objects need a current context when they are destroyed.
    auto context = std::make_unique<engine::gl::OffscreenContext>();
    {
        engine::Host host;
        engine::Renderer& renderer = host.AddSubsystem<engine::Renderer>(
            host, engine::RendererOptions{
                      .width = 540, .height = 960, .samples = static_cast<int>(state.range(1))});
        BuildShowcase(host, static_cast<int>(state.range(0)));
        // Warm-up: first-use work happens here, and the Finish after it keeps leftover GPU work
        // out of the first timed frame.
        host.Step(10);
        engine::gl::Device::Finish();
        double drawCalls = 0;
        double stateChanges = 0;
        double batches = 0;
        double instances = 0;
        double triangles = 0;
        double cpu = 0;
        std::int64_t frames = 0;
        const bench::AllocationScope allocations;
        for (auto _ : state) {
            host.Frame();
            engine::gl::Device::Finish();
            const engine::RenderStats& stats = renderer.Stats();
            drawCalls += stats.drawCalls;
            stateChanges += stats.stateChanges;
            batches += stats.batches;
            instances += stats.instances;
            triangles += static_cast<double>(stats.triangles);
            cpu += stats.cpuMilliseconds;
            ++frames;
        }
        // Captures the frame count by value, so it has to be created after the loop; made earlier,
        // it would divide by zero.
        const auto perFrame = [frames](double total) {
            return benchmark::Counter(total / static_cast<double>(frames));
        };
        state.counters["draws"] = perFrame(drawCalls);
        state.counters["stateChanges"] = perFrame(stateChanges);
        state.counters["batches"] = perFrame(batches);
        state.counters["instances"] = perFrame(instances);
        state.counters["triangles"] = perFrame(triangles);
        state.counters["renderCpuMs"] = perFrame(cpu);
        state.counters["allocs/frame"] = perFrame(static_cast<double>(allocations.Count()));
        // Comes after the allocation count has been read, so writing the picture does not add to
        // it.
        bench::WritePictureIfAsked(renderer);
    }
}
// The first argument is range(0), the balloon count, and the second is range(1), the samples. Real
// time is used because waiting for the GPU need not show up as CPU time.
BENCHMARK(BM_RenderedArenaFrame)
    ->ArgNames({"balloons", "samples"})
    ->Args({0, 4})
    ->Args({100, 4})
    ->Args({1000, 4})
    ->Args({0, 1})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
