/*
 * Tests the manager of the balloon flock: how many balloons a batch adds, where they appear, which
 * ones count as neighbours, and the averages over the flock. Tests call UpdateBoidsData before
 * they read AllBoids or look for neighbours, so that the manager works on current data. Neighbours
 * can be found for one balloon by testing every pair or for the flock at once by a grid, and both
 * ways are held to the same results.
 */
#include "support/ArenaFixture.h"

#include "balloons/OCBalloon.h"
#include "kit/RandomUtils.h"

#include <glm/geometric.hpp>

#include <vector>

namespace game {
namespace {

class BalloonManagerTest : public testsupport::ArenaFixture {
protected:
    // With the hero disabled no balloon gets hit by it, so the flock changes through the tests'
    // own calls.
    BalloonManagerTest() { player.SetEnabled(false); }
    BalloonManager& manager = BalloonManager::Instance();
};

// 99 is below the cap, so the batch of 5 goes in whole and gives 104. The next batch starts above
// the cap and adds nothing. The flock may therefore exceed the cap by up to one batch less one.
TEST_F(BalloonManagerTest, TheCapIsTestedOnceBeforeEachBatch) {
    manager.AddBoids(0, 99);
    ASSERT_EQ(manager.Count(), 99u);
    manager.AddBoids(2, 5);
    EXPECT_EQ(manager.Count(), 104u) << "a batch that starts below the cap adds its whole amount";
    manager.AddBoids(2, 5);
    EXPECT_EQ(manager.Count(), 104u);
}

TEST_F(BalloonManagerTest, SpawnsLieOnTheRingAroundTheManagerAtItsHeight) {
    manager._BirthInnerRadius = 1.5f;
    manager._BirthRadius = 3.0f;
    // Raised above 200 so that the cap does not refuse the batch.
    manager._MaxNum = 1000;
    manager.GetTransform().SetPosition({2.0f, 0.5f, -1.0f});
    manager.AddBoids(1, 200);
    // The comma operator refreshes the manager's data first and then yields the list to loop over.
    for (BaseBalloon* balloon : (manager.UpdateBoidsData(), manager.AllBoids())) {
        const glm::vec3 offset = balloon->GetTransform().Position() - manager.GetTransform().Position();
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_GE(glm::length(offset), 1.5f - 1e-4f);
        EXPECT_LE(glm::length(offset), 3.0f + 1e-4f);
        EXPECT_EQ(balloon->State(), BalloonState::MovingToCursor);
    }
}

// a and b are 0.02 apart, below the limit of 0.025, while c is 0.045 from a and about 0.049 from
// b. So a and b have one neighbour and c has none. The first pass tests pairs, the second uses the
// grid.
TEST_F(BalloonManagerTest, NeighboursNearerThanTheLimitAreRisksAndNobodyIsItsOwn) {
    manager._AIProperties.OtherAvoidanceLimit = 0.025f;
    BaseBalloon& a = Spawn(0, {5.0f, 0.0f, 5.0f});
    BaseBalloon& b = Spawn(0, {5.02f, 0.0f, 5.0f});
    BaseBalloon& c = Spawn(0, {5.0f, 0.0f, 5.045f});
    manager.UpdateBoidsData();
    for (bool grid : {false, true}) {
        if (grid) {
            manager.UpdateAllNeighbours();
        } else {
            for (BaseBalloon* balloon : manager.AllBoids()) {
                manager.UpdateNeighbours(*balloon);
            }
            EXPECT_EQ(a.OtherCollisionRisks, std::vector<glm::vec3>{b.GetTransform().Position()});
            EXPECT_TRUE(c.OtherCollisionRisks.empty());
        }
        EXPECT_EQ(a.NeighbourCount(), 1) << grid;
        EXPECT_EQ(b.NeighbourCount(), 1) << grid;
        EXPECT_EQ(c.NeighbourCount(), 0) << "0.025 or more apart is no risk; grid " << grid;
        // The vector points from the balloon to the mean of its neighbours. For a that is b minus
        // a, 0.02 along x, and for b it is the same with the sign turned.
        EXPECT_LT(glm::distance(a.CheckOtherCollision().second, glm::vec3(0.02f, 0.0f, 0.0f)), 1e-6f) << grid;
        EXPECT_LT(glm::distance(b.CheckOtherCollision().second, glm::vec3(-0.02f, 0.0f, 0.0f)), 1e-6f)
            << grid;
        EXPECT_EQ(c.CheckOtherCollision(), std::make_pair(false, glm::vec3(0.0f))) << grid;
    }
}

// Knocked back when the manager summed the crowd, a balloon that steers again in the same frame finds its
// mates itself, with the counts and means of the rest.
TEST_F(BalloonManagerTest, ABalloonThatStartsSteeringAfterTheManagersUpdateFindsItsMatesThen) {
    PlaceHero({-6.0f, 0.0f, 0.0f});
    BaseBalloon& a = Spawn(0, {5.0f, 0.0f, 5.0f});
    BaseBalloon& b = Spawn(0, {5.5f, 0.0f, 5.0f});
    manager.UpdateBoidsData();
    // Takes a out of steering, so the grid finds no neighbours for it. It still counts as a
    // neighbour of b, as the next assertion shows.
    a.MoveToCustom({7.0f, 0.0f, 5.0f}, 1.0f);
    manager.UpdateAllNeighbours();
    ASSERT_EQ(b.NeighbourCount(), 1);
    a.SetNeighbours(0, glm::vec3(0.0f), manager.NeighbourFrame() + 1); // another frame's findings
    a.MoveToCursor();
    // The planted result of zero neighbours carries the wrong frame number, so UpdateForces must
    // not use it and has to search again. With one mate on either side, the two vectors are exact
    // opposites.
    a.UpdateForces(BalloonState::Attacking);
    EXPECT_EQ(a.NeighbourFrame(), manager.NeighbourFrame());
    EXPECT_EQ(a.NeighbourCount(), 1);
    EXPECT_EQ(a.CheckOtherCollision().second, -b.CheckOtherCollision().second);
}

// The host does not step here, so the averages must be right without a frame passing. The second
// wave of 4 joins the 3 already there, and an average over the newcomers alone would differ from
// that over all 7.
TEST_F(BalloonManagerTest, AfterEachWaveTheAveragesAreTheWholeFlocks) {
    manager.SetEnabled(false);
    for (const int wave : {3, 4}) {
        SCOPED_TRACE(wave);
        manager.AddBoids(wave == 3 ? 0 : 5, wave);
        glm::vec3 sum(0.0f);
        glm::vec3 sumVelocity(0.0f);
        for (BaseBalloon* balloon : (manager.UpdateBoidsData(), manager.AllBoids())) {
            sum += balloon->GetTransform().Position();
            sumVelocity += balloon->Velocity;
        }
        const auto count = static_cast<float>(manager.AllBoids().size());
        EXPECT_LT(glm::distance(manager.AvgPosition(), sum / count), 1e-4f);
        EXPECT_LT(glm::distance(manager.AvgVelocity(), sumVelocity / count), 1e-4f);
    }
}

// With an empty flock there is no count to divide by, so the last average has to stand, unchanged
// to the bit, rather than turn into zero or NaN.
TEST_F(BalloonManagerTest, WithNoBalloonTheLateUpdateKeepsTheAverages) {
    BaseBalloon& only = Spawn(0, {4.0f, 0.0f, 0.0f});
    host.Step(1);
    const glm::vec3 average = manager.AvgPosition();
    // The manager may average before or after the balloon's own move of this frame.
    EXPECT_LT(glm::distance(average, only.GetTransform().Position()), 0.05f);
    manager.RemoveBoid(only.GetSceneObject().InstanceId());
    host.Step(3);
    EXPECT_EQ(manager.AvgPosition(), average);
}

// Kinds 0 to 5 have pools, so 6 is the first without one. The lookup answers null, and AddBoid
// turns that into an exception before the flock changes.
TEST_F(BalloonManagerTest, AnUnknownUnitTypeHasNoPoolAndFailsClearly) {
    EXPECT_EQ(OCBalloon::Instance().GetByUnitType(6), nullptr);
    EXPECT_THROW(manager.AddBoid(6), engine::ArgumentError);
    EXPECT_EQ(manager.Count(), 0u);
}

// 1,000 balloons chase the hero for 300 frames; every frame the grid hands each balloon that steers the
// same count and mean, bit for bit, as the test of every pair, skips those that strike, and a balloon
// that asks late gets the same again.
TEST_F(BalloonManagerTest, TheGridGivesTheSameNeighbourCountsAndMeansAsEveryPairOver300Frames) {
    player.SetEnabled(true);
    manager._MaxNum = 2000;
    manager._BirthInnerRadius = 0.5f;
    manager._BirthRadius = 9.0f;
    for (int kind = 0; kind < 6; ++kind) {
        // Five kinds of 167 and one of 165 make exactly 1000.
        manager.AddBoids(kind, kind == 5 ? 165 : 167);
    }
    ASSERT_EQ(manager.Count(), 1000u);
    struct Found {
        bool fresh;
        std::int32_t count;
        std::pair<bool, glm::vec3> toMates;
    };
    std::vector<Found> fromGrid;
    std::int64_t risks = 0;
    std::int64_t skipped = 0;
    for (int frame = 0; frame < 300; ++frame) {
        host.Step(1);
        manager.UpdateBoidsData();
        const std::vector<BaseBalloon*>& all = manager.AllBoids();
        for (BaseBalloon* balloon : all) {
            // No real search gives a count of -1 or a mean of 99, and frame 0 marks the balloon as
            // untouched. A frame number other than 0 after the grid has run thus shows that it
            // wrote a result.
            balloon->SetNeighbours(-1, glm::vec3(99.0f), 0); // what the grid leaves alone shows
        }
        manager.UpdateAllNeighbours();
        fromGrid.resize(all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const BaseBalloon& balloon = *all[i];
            fromGrid[i] = {balloon.NeighbourFrame() != 0, balloon.NeighbourCount(),
                           balloon.CheckOtherCollision()};
            // The grid must serve exactly the balloons that steer from where they are, no more and
            // no fewer.
            ASSERT_EQ(fromGrid[i].fresh, balloon.SteersFrom(balloon.GetTransform().Position())) << i;
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            BaseBalloon& balloon = *all[i];
            if (!fromGrid[i].fresh) {
                ++skipped;
                // Balloons the grid passed over ask for themselves, and the answer then goes
                // through the same comparison as the others.
                manager.FillNeighbours(balloon);
            }
            const std::int32_t count = balloon.NeighbourCount();
            const std::pair<bool, glm::vec3> toMates = balloon.CheckOtherCollision();
            // The search by pairs overwrites the balloon's count and mean, so both were copied
            // just before.
            manager.UpdateNeighbours(balloon);
            ASSERT_EQ(balloon.NeighbourCount(),
                      static_cast<std::int32_t>(balloon.OtherCollisionRisks.size()));
            ASSERT_EQ(balloon.NeighbourCount(), count) << "frame " << frame << ", balloon " << i;
            // An exact comparison of floats. The result of a sum depends on the order of its
            // terms, so a change to the grid that adds the mates in another order can fail here.
            ASSERT_EQ(balloon.CheckOtherCollision(), toMates) << "frame " << frame << ", balloon " << i;
            if (fromGrid[i].fresh) {
                ASSERT_EQ(count, fromGrid[i].count);
                ASSERT_EQ(toMates, fromGrid[i].toMates);
            }
            risks += count;
        }
    }
    // At 1000 balloons, an average of more than 100 risks a frame keeps the comparisons from
    // passing on empty results.
    EXPECT_GT(risks, 300 * 100) << "the crowd has neighbours to find";
    EXPECT_GT(skipped, 0) << "some balloons strike";
}

} // namespace
} // namespace game
