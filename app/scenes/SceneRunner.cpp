/*
 * Plays one demo scene in place of the game and prints what its flocks were doing at the end.
 * RunScene looks the scene up, makes the host and its drawing side, builds the scene and then
 * steps frames until the host quits or a headless run reaches its length. Exit code 2 stands for
 * an unknown scene and 1 for a window that could not be set up.
 */
#include "app/scenes/SceneRunner.h"

#include "app/common/ArenaRendering.h"
#include "app/common/ProductInfo.h"
#include "app/scenes/SceneRegistry.h"

#include "flock/Boid.h"
#include "flock/BoidManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Window.h"

#include <array>
#include <cmath>
#include <iostream>
#include <memory>

#include <glm/geometric.hpp>

namespace arena {

namespace {

/// What the flocks of the scene are doing, one line.
void PrintFlockSummary(engine::Host& host, std::int64_t frames) {
    std::cout << "scene ran " << frames << " frames\n";
    // A scene without a BoidManager prints just the frame count.
    for (const game::BoidManager* flock : host.GetScene().FindObjectsOfType<game::BoidManager>()) {
        std::array<int, 5> states{};
        double distance = 0.0;
        const glm::vec3 cursor = flock->GetTransform().Position();
        for (const game::Boid* boid : flock->AllBoids()) {
            // The state's value is the index, so the enum's values must stay within 0 to 4; the
            // line below relies on 0, 1 and 2 meaning waiting, walking and following.
            ++states[static_cast<std::size_t>(boid->boidState)];
            distance += glm::distance(boid->GetTransform().Position(), cursor);
        }
        const auto count = flock->AllBoids().size();
        std::cout << "flock of " << count << " boids: " << states[2] << " following, " << states[1]
                  << " walking a path, " << states[0] << " waiting for a path; mean distance to the hero "
                  << (count ? distance / static_cast<double>(count) : 0.0) << "; the hero at (" << cursor.x
                  << ", " << cursor.z << ")\n";
    }
}

} // namespace

int RunScene(game::Game& game, const ArenaOptions& options) {
    const SceneRegistry& registry = SceneRegistry::Builtin();
    const DemoScene* scene = registry.Find(options.scene);
    if (scene == nullptr) {
        engine::Log::Error(registry.UnknownSceneMessage(options.scene));
        return 2;
    }
    engine::HostOptions hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.realtime = options.realtime;
    hostOptions.seed = options.seed;
    // Declared before the rendering, which keeps a reference to it and so must be destroyed first.
    engine::Host host(hostOptions, ProductInfo());
    std::unique_ptr<ArenaRendering> rendering;
    if (options.headless) {
        rendering = std::make_unique<ArenaRendering>(host, options, game);
    } else {
        engine::Application::SetTargetFrameRate(45);
        try {
            // The window comes first because ArenaRendering needs it to exist before it makes the
            // renderer.
            host.AddSubsystem<engine::Window>(host, "Pop Arena: " + scene->name, 540, 960, scene->samples);
            host.AddSubsystem<engine::InputSystem>();
            rendering = std::make_unique<ArenaRendering>(host, options, game);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(error.what()) + " (try --headless)");
            return 1;
        }
    }
    scene->build(host);
    std::int64_t frames = 0;
    // Rounds a part of a frame up to a whole one. The small subtraction absorbs division error:
    // 600.0000000001 gives 600 frames, not 601, while 600.5 still gives 601.
    const auto limit = static_cast<std::int64_t>(std::ceil(options.seconds / hostOptions.frameTime - 1e-9));
    while (!host.QuitRequested() && (!options.headless || frames < limit)) {
        host.Frame();
        rendering->AfterFrame();
        ++frames;
    }
    // Throws when a requested screenshot could not be written, and then no summary is printed.
    rendering->Finish();
    PrintFlockSummary(host, frames);
    return 0;
}

} // namespace arena
