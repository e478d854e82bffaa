/*
 * Builds the arena in a fresh host and drops two rays from y = 5, one landing on the floor and one
 * at x = 30, beyond its edge.
 */
#include "run/ArenaScene.h"

#include "engine/core/Host.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

namespace arena {
namespace {

TEST(ArenaScene, TheGroundIsSolidUpToThePlaneYZero) {
    engine::Host host;
    BuildArenaScene(host);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({3.0f, 5.0f, -4.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(engine::Physics::Raycast({30.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit))
        << "the arena ends at 10";
}

} // namespace
} // namespace arena
