/*
 * Steps boids of a FlockRig one frame at a time and compares their state, speed, path and height
 * with what that number of frames should give. The BoidTest cases spawn through the manager, step
 * the host and read the boid's public fields back. A path takes two frames here: after the first
 * the boid is Seeking, after the second it has the result. The BoidManager tests at the end check
 * neighbour search and spawning for a whole flock.
 */
#include "support/FlockRig.h"

#include "support/LogCapture.h"

#include "kit/RandomUtils.h"

#include <gtest/gtest.h>

#include <random>

#include <glm/geometric.hpp>

namespace {

using game::Boid;
using game::BoidState;
using namespace testsupport;

// Gives each test its own rig, with the centring limit raised before a boid exists. Tests may
// change _AIProperties between steps, because boids point at the manager's properties and hold no
// copy.
class BoidTest : public testing::Test {
protected:
    BoidTest() {
        // Centring would pull a lone boid towards the manager before the first averages are in.
        rig.manager->_AIProperties.FlockCenteringLimit = 100.0f;
    }

    Boid& Spawn(const glm::vec3& at) { return rig.manager->AddBoid(at); }

    FlockRig rig;
};

TEST_F(BoidTest, FollowsInsideTheRadiiAndRetreatsWhenTooClose) {
    // A moving cursor is needed for the velocity check: with a cursor at rest, a boid that ignored
    // it would pass as well.
    rig.cursor->velocity = {0.3f, 0.0f, 0.0f};
    Boid& boid = Spawn({-1.5f, 0.0f, 0.0f});
    rig.host.Step(1);
    EXPECT_EQ(boid.boidState, BoidState::MovingWithCursor);
    EXPECT_TRUE(boid.SafeArea);
    EXPECT_EQ(boid.NextVelocity, rig.cursor->velocity);
    EXPECT_TRUE(boid.isMoving);

    // 0.9 units from the cursor is too near, while the 1.5 above was a following distance. The
    // boid stands still in the frame that asks for the path.
    Boid& close = Spawn({0.0f, 0.0f, 0.9f});
    rig.host.Step(1);
    EXPECT_EQ(close.boidState, BoidState::Seeking);
    EXPECT_EQ(close.Velocity, glm::vec3(0.0f));
    const engine::NavPath& asked = close.seeker->LastPath();
    rig.host.Step(1);
    // The retreat target: 1 to 2 units from the cursor along +x and +z.
    EXPECT_GE(asked.endPoint.x, 1.0f);
    EXPECT_LE(asked.endPoint.x, 2.0f);
    EXPECT_GE(asked.endPoint.z, 1.0f);
    EXPECT_LE(asked.endPoint.z, 2.0f);
    EXPECT_FALSE(asked.error) << asked.errorLog;
    EXPECT_EQ(close.boidState, BoidState::MovingToCursor) << "the retreat ends in the last search's state";
}

TEST_F(BoidTest, FarFromTheCursorWalksAPathThenFollowsAgain) {
    Boid& boid = Spawn({-4.0f, 0.0f, -3.0f});
    rig.host.Step(1);
    EXPECT_EQ(boid.boidState, BoidState::Seeking);
    rig.host.Step(1);
    ASSERT_EQ(boid.boidState, BoidState::MovingToCursor);
    ASSERT_FALSE(boid.currentPath.vectorPath.empty());
    EXPECT_LT(glm::distance(boid.currentPath.vectorPath.back(), glm::vec3(0.0f)), 0.1f);
    rig.host.Step(1);
    EXPECT_NEAR(glm::length(boid.Velocity), rig.manager->_AIProperties.CursorAtrractionAmt, 1e-4f);

    rig.manager->_AIProperties.CursorAtrractionAmt = 5.0f;
    rig.host.Step(1);
    EXPECT_NEAR(glm::length(boid.Velocity), rig.manager->_AIProperties.MaxVelocity, 1e-4f)
        << "walking is limited to MaxVelocity";

    int frames = 0;
    // The limit of 45 * 20 = 900 frames makes a boid that never arrives fail the check below
    // instead of hanging the test.
    while (boid.boidState == BoidState::MovingToCursor && frames < 45 * 20) {
        rig.host.Step(1);
        ++frames;
    }
    EXPECT_EQ(boid.boidState, BoidState::MovingWithCursor) << "after " << frames << " frames";
    EXPECT_LT(glm::distance(boid.GetTransform().Position(), glm::vec3(0.0f)), 0.2f);
}

TEST_F(BoidTest, ReplansWhenTheCursorLeavesThePathsEnd) {
    Boid& boid = Spawn({-4.0f, 0.0f, -3.0f});
    rig.host.Step(2);
    ASSERT_EQ(boid.boidState, BoidState::MovingToCursor);
    // The old path ends near the origin, now 2.5 units from the manager. The boid must give it up
    // in the next frame and have a new path one frame later.
    rig.manager->GetTransform().SetPosition({2.5f, 0.0f, 0.0f});
    rig.host.Step(1);
    EXPECT_EQ(boid.boidState, BoidState::Seeking);
    rig.host.Step(1);
    EXPECT_LT(glm::distance(boid.currentPath.vectorPath.back(), glm::vec3(2.5f, 0.0f, 0.0f)), 0.1f);
}

TEST_F(BoidTest, NoPathIntoAClosedRoomKeepsTheBoidSeeking) {
    AddClosedRoom(rig.host, {4.0f, 0.0f, 4.0f}, 2.0f);
    // The walls must stand before the scan, or the graph would still lead into the room.
    ScanTestScene(rig.host);
    Boid& boid = Spawn({-1.5f, 0.0f, 0.0f});
    LogCapture log;
    boid.MoveTo({4.0f, 0.0f, 4.0f});
    rig.host.Step(5);
    EXPECT_EQ(boid.boidState, BoidState::Seeking);
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              std::vector<std::string>{"Error Path: The target cannot be reached from the start"});

    boid.MoveTo({-3.0f, 0.0f, -3.0f});
    rig.host.Step(2);
    EXPECT_EQ(boid.boidState, BoidState::MovingToCustom);
    rig.host.Step(45 * 10);
    EXPECT_EQ(boid.boidState, BoidState::MovingWithCustom);
    EXPECT_TRUE(boid.SafeArea);
}

TEST_F(BoidTest, ARepeatedPathErrorIsLoggedAtEachTenfoldCountWithTheCount) {
    Boid& boid = Spawn({-1.5f, 0.0f, 0.0f});
    LogCapture log;
    // Each round takes two frames, one to ask and one to receive the failure. 120 failures pass
    // the counts 1, 10 and 100 but not 1000, hence three messages.
    for (int i = 0; i < 120; ++i) {
        boid.MoveTo({30.0f, 0.0f, 0.0f}); // beyond the floor
        rig.host.Step(2);
    }
    EXPECT_EQ(boid.boidState, BoidState::Seeking);
    EXPECT_EQ(
        log.Messages(engine::LogType::Error),
        (std::vector<std::string>{"Error Path: The target point is not on walkable ground",
                                  "Error Path: The target point is not on walkable ground (10 times)",
                                  "Error Path: The target point is not on walkable ground (100 times)"}));
}

TEST_F(BoidTest, SticksToTheGround) {
    // With centring off, boids spawned later in this test do not pull on the heights measured
    // here.
    rig.manager->_AIProperties.FlockCenteringAmt = 0.0f;
    Boid& sunk = Spawn({-1.5f, 0.0f, 0.0f});
    sunk.MovePositionY(-0.05f);
    rig.host.Step(1);
    EXPECT_NEAR(sunk.GetTransform().Position().y, -0.05f + 0.00005f, 1e-7f)
        << "half the step offset per frame";

    Boid& resting = Spawn({1.5f, 0.0f, 0.0f});
    resting.MovePositionY(0.00005f);
    rig.host.Step(1);
    EXPECT_EQ(resting.GetTransform().Position().y, 0.00005f) << "the probe below touches the floor: it rests";

    Boid& floating = Spawn({0.0f, 0.0f, 1.5f});
    // A boid in the air lands within a single frame, whereas the sunk one above rises by only
    // 0.00005.
    floating.MovePositionY(2.0f);
    rig.host.Step(1);
    EXPECT_NEAR(floating.GetTransform().Position().y, 0.0f, 1e-4f) << "dropped onto the floor below";
}

TEST_F(BoidTest, TurnsOnlyAboutTheVerticalAxis) {
    Boid& boid = Spawn({-1.5f, 0.0f, 0.0f});
    // The target lies as far up as sideways; a boid that kept the height would face about (0.71,
    // 0.71, 0).
    boid.RotateTowardsImmediately(boid.GetTransform().Position() + glm::vec3(1.0f, 1.0f, 0.0f));
    const glm::vec3 forward = boid._RotTransform->Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
}

TEST_F(BoidTest, RecycledBoidStopsListeningToItsRequester) {
    Boid& boid = Spawn({-4.0f, 0.0f, -3.0f});
    const std::int32_t id = boid.GetSceneObject().InstanceId();
    // Kept across the removal: the pool holds on to the boid, so its seeker's callback count can
    // still be read.
    engine::PathRequester& seeker = *boid.seeker;
    EXPECT_EQ(seeker.pathCallback.Count(), 1u);
    rig.manager->RemoveBoid(id);
    EXPECT_EQ(seeker.pathCallback.Count(), 0u);
    EXPECT_EQ(rig.manager->Count(), 0u);
    Boid& again = Spawn({-4.0f, 0.0f, -3.0f});
    EXPECT_EQ(&again, &boid) << "the pool hands the same boid out again";
    EXPECT_EQ(seeker.pathCallback.Count(), 1u);
    EXPECT_EQ(again.boidState, BoidState::MovingWithCursor);
}

TEST(BoidManager, GridFindsTheSameNeighboursAsEveryPair) {
    FlockRig rig;
    rig.manager->_AIProperties.OtherAvoidanceLimit = 0.4f;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    for (int i = 0; i < 150; ++i) {
        rig.manager->AddBoid({coordinate(rng), 0.0f, coordinate(rng)});
    }
    // No frame runs in this test, so both stages are called by hand, the boids' data before the
    // neighbours.
    rig.manager->UpdateBoidsData();
    rig.manager->UpdateAllNeighbours();
    // Holds copies, because UpdateNeighbours below fills the same OtherCollisionRisks again.
    std::vector<std::vector<glm::vec3>> byGrid;
    for (Boid* boid : rig.manager->AllBoids()) {
        byGrid.push_back(boid->OtherCollisionRisks);
    }
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < rig.manager->AllBoids().size(); ++i) {
        Boid& boid = *rig.manager->AllBoids()[i];
        rig.manager->UpdateNeighbours(boid);
        // Vectors compare element by element, so the grid must also list the neighbours in the
        // same order.
        EXPECT_EQ(boid.OtherCollisionRisks, byGrid[i]) << "boid " << i;
        pairs += byGrid[i].size();
    }
    EXPECT_GT(pairs, 0u);
}

TEST(BoidManager, SpawnsItsFlockAroundItselfOnTheFirstFrame) {
    FlockRig rig(40);
    rig.manager->GetTransform().SetPosition({1.0f, 0.0f, -1.0f});
    rig.host.Step(1);
    ASSERT_EQ(rig.manager->AllBoids().size(), 40u);
    for (const Boid* boid : rig.manager->AllBoids()) {
        const glm::vec3 offset = boid->GetTransform().Position() - glm::vec3(1.0f, 0.0f, -1.0f);
        // Both axes must be 1.5 to 3 units out, which places the flock in four squares diagonal to
        // the manager: an offset of (2, 0) would fail.
        for (float axis : {offset.x, offset.z}) {
            EXPECT_GE(std::abs(axis), 1.5f - 0.1f);
            EXPECT_LE(std::abs(axis), 3.0f + 0.1f);
        }
        EXPECT_EQ(boid->currAIProperties, &rig.manager->_AIProperties);
        EXPECT_EQ(boid->cursor, rig.cursor);
    }
}

} // namespace
