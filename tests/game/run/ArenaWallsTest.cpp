#include "support/ArenaFixture.h"

#include "hero/CameraControl.h"
#include "pickups/Coin.h"
#include "pickups/OCPickables.h"
#include "run/RunStats.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace arena {
namespace {

/// The shipped arena with the hero standing still (it throws nothing), its camera settled on it.
class ArenaWallsTest : public testsupport::ArenaFixture {
protected:
    ArenaWallsTest() {
        player.SetEnabled(false);
        host.Step(1);
    }

    game::BalloonManager& manager = game::BalloonManager::Instance();
    game::CameraControl& control = *host.GetScene().FindObjectOfType<game::CameraControl>();
    engine::Camera& camera = *control._TargetCamera;
    /// Balloon centres stay this far from the centre: the walls' inner faces less a body.
    const float area = tunables.halfSize - tunables.wallThickness - tunables.balloonBodyRadius;
    const float walls = tunables.halfSize - tunables.wallThickness;

    /// Whether a balloon's body at `position` overlaps one of the tunables' obstacles.
    bool OnObstacle(const glm::vec3& position) const {
        for (const ArenaTunables::Obstacle& obstacle : tunables.obstacles) {
            const glm::vec2 half(obstacle.size.x * 0.5f, obstacle.size.z * 0.5f);
            const glm::vec2 offset(position.x - obstacle.position.x, position.z - obstacle.position.z);
            const glm::vec2 outside = glm::max(glm::abs(offset) - half, glm::vec2(0.0f));
            if (glm::length(outside) < tunables.balloonBodyRadius) {
                return true;
            }
        }
        return false;
    }

    /// Where the arena camera shows `point`: viewport x and y, and whether it lies ahead of the lens.
    glm::vec3 Viewport(const glm::vec3& point) const {
        const engine::Transform& lens = camera.GetTransform();
        const glm::vec3 local = glm::inverse(lens.Rotation()) * (point - lens.Position());
        const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
        return {0.5f + local.x / local.z / (tanHalf * camera.Aspect()) * 0.5f,
                0.5f + local.y / local.z / tanHalf * 0.5f, local.z > 0.0f ? 1.0f : 0.0f};
    }

    bool OnScreen(const glm::vec3& point) const {
        const glm::vec3 at = Viewport(point);
        return at.z > 0.0f && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
    }

    /// Every spawn of `draws` draws: on the floor inside the walls, off the obstacles, out of the picture.
    void ExpectSpawnsInsideAndUnseen(int draws) {
        const glm::vec3 body(0.0f, tunables.balloonBodyHeight, 0.0f);
        for (int draw = 0; draw < draws; ++draw) {
            const glm::vec3 spawn = manager.GetBirthPosition();
            ASSERT_LE(std::abs(spawn.x), area + 1e-4f) << "draw " << draw;
            ASSERT_LE(std::abs(spawn.z), area + 1e-4f) << "draw " << draw;
            ASSERT_EQ(spawn.y, 0.0f);
            ASSERT_FALSE(OnObstacle(spawn)) << spawn.x << ", " << spawn.z;
            ASSERT_FALSE(OnScreen(spawn + body)) << spawn.x << ", " << spawn.z;
        }
    }
};

TEST_F(ArenaWallsTest, BalloonsAreBornOnTheFloorOffObstaclesAndOutOfSightWhereverTheHeroStands) {
    // The centre, a wall, a corner: the camera follows, and so does the part of the floor it shows.
    for (const glm::vec3 hero : {glm::vec3(0.0f), glm::vec3(9.0f, 0.0f, 0.0f), glm::vec3(-8.5f, 0.0f, 8.5f),
                                 glm::vec3(0.0f, 0.0f, -9.0f)}) {
        SCOPED_TRACE(hero.x);
        PlaceHero(hero);
        host.Step(1);
        ExpectSpawnsInsideAndUnseen(2000);
    }
}

TEST_F(ArenaWallsTest, WithTheWholeFloorInSightBalloonsAreStillBornOnItAwayFromTheHero) {
    camera.SetFieldOfView(120.0f);
    PlaceHero({-8.0f, 0.0f, -8.0f});
    host.Step(1);
    float nearest = 100.0f;
    for (int draw = 0; draw < 500; ++draw) {
        const glm::vec3 spawn = manager.GetBirthPosition();
        ASSERT_TRUE(OnScreen(spawn)) << "the test's premise: nothing is out of sight";
        ASSERT_LE(std::max(std::abs(spawn.x), std::abs(spawn.z)), area + 1e-4f);
        ASSERT_FALSE(OnObstacle(spawn));
        nearest = std::min(nearest, glm::distance(spawn, player.GetTransform().Position()));
    }
    EXPECT_GT(nearest, 8.0f) << "the farthest of many draws";
}

TEST_F(ArenaWallsTest, PushedOrSteeredBalloonsStayInsideTheWalls) {
    // Knocked hard towards the east wall: it stops at the edge, and chases the hero again from there.
    game::BaseBalloon& pushed = Spawn(0, {8.0f, 0.0f, 0.0f});
    pushed.OnAttacked(1, {6.0f, 0.0f, 0.0f});
    EXPECT_EQ(pushed.CustomPosition().x, area);
    // Found past the south wall (as a balloon of an older arena was): the next move puts it back.
    game::BaseBalloon& astray = Spawn(1, {2.0f, 0.0f, -11.0f});
    bool chasing = false;
    for (int frame = 0; frame < 200; ++frame) {
        host.Step(1);
        for (const game::BaseBalloon* balloon : {&pushed, &astray}) {
            const glm::vec3 at = balloon->GetTransform().Position();
            ASSERT_LE(std::max(std::abs(at.x), std::abs(at.z)), area + 1e-4f) << "frame " << frame;
        }
        chasing = chasing || pushed.State() != game::BalloonState::MovingToCustom;
    }
    EXPECT_TRUE(chasing) << "the push ends at the wall instead of going on for ever";
}

TEST_F(ArenaWallsTest, CoinsOfBalloonsPoppedAgainstTheWallsLandInside) {
    const game::OCPickables& coins = game::OCPickables::Instance();
    // A coin stays clear of the walls by half its size and by the hop it makes when picked.
    const float drop = walls - tunables.coinSize.x * 0.5f - 0.375f;
    for (int pop = 0; pop < 200; ++pop) {
        const float side = pop % 2 == 0 ? area : -area;
        const glm::vec3 at = pop % 4 < 2 ? glm::vec3(side, 0.0f, 3.0f) : glm::vec3(side, 0.0f, side);
        Spawn(4, at).OnAttacked(1000000, glm::vec3(0.0f));
    }
    ASSERT_GE(coins.OutCoins().size(), 600u) << "three coins a poppy";
    for (const engine::Ref<engine::SceneObject>& coin : coins.OutCoins()) {
        const glm::vec3 at = coin->GetTransform().Position();
        ASSERT_LE(std::max(std::abs(at.x), std::abs(at.z)), drop + 1e-4f);
    }
}

TEST_F(ArenaWallsTest, AtAWallTheCameraShowsTheFloorWithTheHeroOnItsPartOfTheScreen) {
    const glm::vec4 heroArea = tunables.cameraHeroArea;
    // At the east wall the view is held over the floor until the hero reaches the edge of its part of the
    // screen; at the far and near walls likewise, with the hero kept in the middle column.
    PlaceHero({9.2f, 0.0f, 0.0f});
    host.Step(1);
    EXPECT_NEAR(Viewport(player.GetTransform().Position()).x, heroArea.z, 1e-3f);
    EXPECT_LE(control.GetWorldPosAtViewportPoint(1.0f, 0.0f).x, tunables.halfSize);
    for (const float z : {9.2f, -9.2f}) {
        PlaceHero({0.0f, 0.0f, z});
        host.Step(1);
        const glm::vec3 hero = Viewport(player.GetTransform().Position());
        EXPECT_NEAR(hero.y, z > 0.0f ? heroArea.w : heroArea.y, 1e-3f) << z;
        EXPECT_NEAR(hero.x, 0.5f, 1e-3f);
    }
}

TEST_F(ArenaWallsTest, TheRunCountsEachStretchABalloonOrACoinSpendsPastTheWalls) {
    RunStats stats(player);
    stats.WatchWalls(walls);
    game::BaseBalloon& balloon = Spawn(2, {0.0f, 0.0f, 0.0f});
    balloon._AreaHalfSize = 100.0f; // one that may leave, as balloons could
    const auto frameAt = [&](const glm::vec3& position) {
        balloon.GetTransform().SetPosition(position);
        balloon._BalloonState = game::BalloonState::Frozen;
        host.Step(1);
        stats.AfterFrame(host.Options().frameTime);
    };
    frameAt({walls + 0.5f, 0.0f, 0.0f});
    frameAt({walls + 0.5f, 0.0f, 0.0f});
    EXPECT_EQ(stats.BalloonsOutsideWalls(), 1) << "one stretch over two frames";
    frameAt({walls - 0.5f, 0.0f, 0.0f});
    frameAt({0.0f, 0.0f, -walls - 0.1f});
    EXPECT_EQ(stats.BalloonsOutsideWalls(), 2);

    engine::SceneObject& coin = *game::OCPickables::Instance().GetParticle(game::Coin::Id);
    coin.GetTransform().SetPosition({3.0f, 0.0f, walls + 1.0f});
    frameAt({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(stats.CoinsOutsideWalls(), 1);
    EXPECT_EQ(stats.BalloonsOutsideWalls(), 2);
}

} // namespace
} // namespace arena
