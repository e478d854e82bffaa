#include "BenchPicture.h"
#include "app/common/AllocationCounter.h"

#include "balloons/BalloonManager.h"
#include "balloons/MissionController.h"
#include "hero/Player.h"
#include "run/ArenaScene.h"
#include "run/ArenaTunables.h"
#include "run/GameFlow.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Host.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"
#include "engine/kv/DataDirectory.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Context.h"
#include "engine/render/gl/Device.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

/// The whole game as a window shows it on software GL, offscreen at 540 x 960 without multisampling:
/// the start-up flow up to the HUD (the first skill picked), then `balloons` balloons of the six kinds
/// chasing the hero, who runs a small circle near the middle (so the camera
/// frames the arena as in play) and cannot fall. No waves, so no frame spawns.
class DrawnGame {
public:
    explicit DrawnGame(int balloons) {
        engine::StaticResets::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "pop-bench-frame-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a data folder for the benchmark");
        }
        data = pattern;
        engine::DataDirectory::SetPath(data);
        context = std::make_unique<engine::gl::OffscreenContext>();
        host = std::make_unique<engine::Host>();
        host->AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Silent);
        renderer = &host->AddSubsystem<engine::Renderer>(
            *host, engine::RendererOptions{.width = 540, .height = 960, .samples = 1});
        ui = &host->AddSubsystem<engine::UiRenderer>(*renderer);

        arena::ArenaTunables tunables = arena::ArenaTunables::Load();
        tunables.maxBalloons = std::numeric_limits<int>::max();
        tunables.spawnInnerRadius = 2.0f;
        tunables.spawnOuterRadius = tunables.halfSize - 1.0f;
        game::Player& player = arena::BuildArenaScene(*host, tunables);
        arena::GameFlow::Instance().Install(&player);
        arena::AddStartUp(*host);
        // The loading view, then the HUD with the first choice of skill: take the first card.
        for (int i = 0; i < 10 * 45 && !arena::GameFlow::Instance().IsLevelUpOpen(); ++i) {
            host->Frame();
        }
        if (!arena::GameFlow::Instance().IsLevelUpOpen()) {
            throw std::runtime_error("the start-up flow did not reach the first choice");
        }
        arena::GameFlow::Instance().ChooseOffer(0);

        game::MissionController::Instance().SetEnabled(false);
        player.SetEnabled(false);
        player.ActorData().SetRemainingHealth(std::numeric_limits<std::int64_t>::max() / 2);
        game::BalloonManager& manager = game::BalloonManager::Instance();
        for (int i = 0; i < balloons; ++i) {
            manager.AddBoids(i % 6, 1);
        }
        // Past the loading bar (3 s) and the first frames of the crowd.
        for (int i = 0; i < 4 * 45; ++i) {
            Frame();
        }
        engine::gl::Device::Finish();
    }
    ~DrawnGame() {
        engine::Input::Reset();
        host.reset();
        context.reset();
        engine::StaticResets::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    /// One frame, the hero's stick turning 1.5 radians per second (a circle of radius 2), waiting for the
    /// picture to be done.
    void Frame() {
        angle += 1.5f / 45.0f;
        engine::Input::SetAxis("Horizontal", std::cos(angle));
        engine::Input::SetAxis("Vertical", -std::sin(angle));
        host->Frame();
        engine::gl::Device::Finish();
    }

    std::filesystem::path data;
    std::unique_ptr<engine::gl::OffscreenContext> context;
    std::unique_ptr<engine::Host> host;
    engine::Renderer* renderer = nullptr;
    engine::UiRenderer* ui = nullptr;
    float angle = 0.0f;
};

// A whole game frame: simulation, the arena drawn, the HUD drawn over it. POP_BENCH_PICTURE=file.png
// writes the last frame.
void BM_FullArenaFrame(benchmark::State& state) {
    DrawnGame game(static_cast<int>(state.range(0)));
    const bool hudOpen = game::UIManager::Instance().IsOpen(game::WindowID::HomeView);
    double sceneDraws = 0;
    double uiDraws = 0;
    double triangles = 0;
    double renderCpu = 0;
    std::int64_t frames = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        game.Frame();
        sceneDraws += game.renderer->Stats().drawCalls;
        uiDraws += game.ui->DrawCalls();
        triangles += static_cast<double>(game.renderer->Stats().triangles);
        renderCpu += game.renderer->Stats().cpuMilliseconds;
        ++frames;
    }
    const auto perFrame = [frames](double total) {
        return benchmark::Counter(total / static_cast<double>(frames));
    };
    state.counters["sceneDraws"] = perFrame(sceneDraws);
    state.counters["uiDraws"] = perFrame(uiDraws);
    state.counters["triangles"] = perFrame(triangles);
    state.counters["renderCpuMs"] = perFrame(renderCpu);
    state.counters["allocs/frame"] = perFrame(static_cast<double>(allocations.Count()));
    state.SetLabel(hudOpen ? "HUD open" : "HUD missing");
    bench::WritePictureIfAsked(*game.renderer);
}
// The chase packs the crowd as it goes: every run measures the same 10 s of game time.
BENCHMARK(BM_FullArenaFrame)->Arg(100)->Iterations(450)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
