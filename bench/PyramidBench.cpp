#include "app/common/AllocationCounter.h"

#include "pyramids/ProceduralPyramidRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Context.h"
#include "engine/render/gl/Device.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

std::shared_ptr<engine::MeshData> Grid(int quadsX, int quadsZ) {
    return std::make_shared<engine::MeshData>(engine::MeshShapes::Grid(quadsX, quadsZ));
}

// A 540 x 960 offscreen renderer, a camera looking down at a 10,000-triangle grid (100 x 50 quads)
// grown into pyramids, when `withPyramids`.
struct PyramidScene {
    PyramidScene(bool withPyramids, int quadsX, int quadsZ, bool drawn = true) {
        renderer = &host.AddSubsystem<engine::Renderer>(
            host, engine::RendererOptions{.width = 540, .height = 960, .samples = 1});
        engine::SceneObject& camera = host.GetScene().CreateObject("Camera");
        camera.GetTransform().SetPosition({0.0f, 6.0f, -4.0f});
        camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        camera.AddComponent<engine::Camera>();
        engine::SceneObject& object = host.GetScene().CreateObject("Pyramids");
        object.GetTransform().SetLocalScale(glm::vec3(0.06f));
        object.SetActive(false);
        pyramids = &object.AddComponent<game::ProceduralPyramidRenderer>();
        pyramids->sourceMesh = Grid(quadsX, quadsZ);
        if (drawn) {
            pyramids->material = engine::Material::Load("Pyramid");
        }
        object.SetActive(withPyramids);
        host.Step(5);
        engine::gl::Device::Finish();
    }
    engine::Host host;
    engine::Renderer* renderer = nullptr;
    game::ProceduralPyramidRenderer* pyramids = nullptr;
};

// What the pyramid renderer costs the processor each frame: the counter reset, two values, two dispatches,
// a counter copy and the queued indirect draw (the GPU's work is not waited for, nothing is read back).
// On software GL the driver runs the kernels inside the dispatch calls, so the source's size shows here.
void BM_PyramidRendererCpuFrame(benchmark::State& state) {
    auto context = std::make_unique<engine::gl::OffscreenContext>();
    {
        PyramidScene scene(true, static_cast<int>(state.range(0)) / 100, 50);
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            const bench::AllocationScope scope;
            scene.pyramids->LateUpdate();
            allocations += scope.Count();
            state.PauseTiming();
            // Draw the queued frame (and empty the queue), then let the GPU catch up, off the clock.
            scene.renderer->Render();
            engine::gl::Device::Finish();
            state.ResumeTiming();
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    }
}
BENCHMARK(BM_PyramidRendererCpuFrame)
    ->ArgName("sourceTriangles")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// A whole frame without (0) and with (1) 10,000 source triangles grown into 30,000 pyramid faces, and
// with the kernels only (2: no material, so nothing is drawn), waiting for the GPU: the differences are
// the pyramids' GPU time on this machine's GL, and the kernels' share of it.
void BM_PyramidGpuFrame(benchmark::State& state) {
    auto context = std::make_unique<engine::gl::OffscreenContext>();
    {
        PyramidScene scene(state.range(0) != 0, 100, 50, state.range(0) != 2);
        for (auto _ : state) {
            scene.host.Frame();
            engine::gl::Device::Finish();
        }
        state.counters["sourceTriangles"] = state.range(0) != 0 ? 10000 : 0;
    }
}
BENCHMARK(BM_PyramidGpuFrame)
    ->ArgName("pyramids")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
