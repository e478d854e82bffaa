#pragma once

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "balloons/MissionController.h"
#include "hero/Player.h"
#include "run/ArenaScene.h"
#include "run/ArenaTunables.h"

#include "support/TempDataDir.h"

#include "engine/core/Host.h"

#include <gtest/gtest.h>

namespace testsupport {

/// A fresh data folder and a headless host with the game's arena scene from the shipped tunables and tables.
/// The wave clock is switched off unless a test wants it, so a test places the balloons it needs.
class ArenaFixture : public testing::Test {
protected:
    explicit ArenaFixture(bool waves = false) {
        if (!waves) {
            game::MissionController::Instance().SetEnabled(false);
        }
    }

    /// A balloon of `unitType` from its pool, registered and steering, placed at `position`.
    game::BaseBalloon& Spawn(int unitType, const glm::vec3& position) {
        game::BaseBalloon& balloon = game::BalloonManager::Instance().AddBoid(unitType);
        balloon.GetTransform().SetPosition(position);
        return balloon;
    }

    /// Puts the hero at `position`, facing +z.
    void PlaceHero(const glm::vec3& position) { player.GetTransform().SetPosition(position); }

    // Saved data (the best score) goes to a folder of the test's own.
    TempDataDir dataDir;
    engine::Host host;
    arena::ArenaTunables tunables = arena::ArenaTunables::Load();
    game::Player& player = arena::BuildArenaScene(host, tunables);
};

} // namespace testsupport
