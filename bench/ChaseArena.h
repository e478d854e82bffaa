#pragma once

#include "CrowdReference.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "balloons/MissionController.h"
#include "hero/Player.h"
#include "run/ArenaScene.h"
#include "run/ArenaTunables.h"

#include "engine/core/Host.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"
#include "engine/kv/DataDirectory.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bench {

/// The game's arena with `balloons` balloons of all six kinds chasing a hero that runs in a circle and
/// cannot fall; no waves, no weapons, so no frame spawns or pops.
class ChaseArena {
public:
    explicit ChaseArena(int balloons) {
        engine::StaticResets::ResetAll();
        // A data folder as the game has one: the hero's strike reads the settings it keeps there.
        std::string pattern = (std::filesystem::temp_directory_path() / "pop-bench-chase-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a data folder for the benchmark");
        }
        data = pattern;
        engine::DataDirectory::SetPath(data);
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
        // The kinds in turn, one at a time as waves of one would come, but the flock's averages taken once,
        // with the last: those of the balloons before are overwritten unread, and each would go over all
        // the balloons so far.
        for (int i = 0; i + 1 < balloons; ++i) {
            manager.AddBoid(i % 6);
        }
        if (balloons > 0) {
            manager.AddBoids((balloons - 1) % 6, 1);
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
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    /// One frame, the hero's stick turning half a radian per second: a circle of radius 6 at 3 units/s.
    void Frame() {
        angle += 0.5f / 45.0f;
        engine::Input::SetAxis("Horizontal", std::cos(angle));
        engine::Input::SetAxis("Vertical", -std::sin(angle));
        host->Frame();
    }

    /// Where the reference program starts to match this crowd: the balloons' ground positions and speeds.
    CrowdReference::Start CrowdStart() const {
        CrowdReference::Start start;
        for (const game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
            const glm::vec3 position = balloon->GetTransform().Position();
            start.positions.emplace_back(position.x, position.z);
            start.speeds.push_back(balloon->_ActorData.Speed());
        }
        return start;
    }
    /// The hero's ground position (x, z).
    glm::vec2 Hero() const {
        const glm::vec3 hero = player->GetTransform().Position();
        return {hero.x, hero.z};
    }

    std::filesystem::path data;
    std::unique_ptr<engine::Host> host;
    game::Player* player = nullptr;
    float angle = 0.0f;
};

} // namespace bench
