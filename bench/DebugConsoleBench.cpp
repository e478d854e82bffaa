#include "devtools/DebugController.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Context.h"
#include "engine/render/gl/Device.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A rendered 540 x 960 frame of a small scene (a camera, a cube); with Arg(1) the GUI layer and the
// collapsed console are added too. The difference of the two is what the console costs a frame.
void BM_ConsoleCollapsedFrame(benchmark::State& state) {
    auto context = std::make_unique<engine::gl::OffscreenContext>();
    engine::Log::SetEcho(false);
    {
        engine::Host host;
        host.AddSubsystem<engine::Renderer>(
            host, engine::RendererOptions{.width = 540, .height = 960, .samples = 4});
        engine::SceneObject& cameraObject = host.GetScene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
        cameraObject.AddComponent<engine::Camera>();
        host.GetScene().CreateObject("Cube").AddComponent<engine::MeshRenderer>().SetModel("#Cube");
        if (state.range(0) == 1) {
            host.AddSubsystem<engine::ImGuiLayer>(host);
            auto& console =
                host.GetScene().CreateObject("DebugConsole").AddComponent<game::DebugController>();
            console.AllowDebugging = true;
        }
        host.Step(10);
        engine::gl::Device::Finish();
        for (auto _ : state) {
            host.Frame();
            engine::gl::Device::Finish();
        }
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_ConsoleCollapsedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
