/*
 * Follows single balloons through their life: hits and knock-back, steering to the hero and
 * striking, popping with score and coins, freezing in a pause, and reuse from the pool. Some tests
 * call OnAttacked or Update on a balloon directly, others step the host so that time passes. A hit
 * lowers the health first, which then decides between a knock-back and a pop. The balloon's state
 * carries the result from one step to the next, and a freeze must bring it back unchanged.
 */
#include "support/ArenaFixture.h"

#include "balloons/OCBalloon.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "pickups/Coin.h"
#include "pickups/OCPickables.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

namespace game {
namespace {

class BalloonTest : public testsupport::ArenaFixture {
protected:
    BalloonTest() {
        // The hero stands still and throws nothing: these tests hit the balloons themselves.
        player.SetEnabled(false);
    }
};

// A hit of 0 still knocks back. Health is not cut off at zero: 500 damage on 10 leaves -490. The
// target is the position plus the blow without its height, so (5, 0, 0) and (0.6, 3, 0.8) give
// (5.6, 0, 0.8).
TEST_F(BalloonTest, HitsKnockBackWhileHealthIsLeftAndPopAtExactlyZero) {
    struct Case {
        std::int64_t damage;
        bool pops;
    };
    // A round balloon at level 0 has 10 health.
    const Case cases[] = {{0, false}, {9, false}, {10, true}, {500, true}};
    for (const Case& c : cases) {
        BaseBalloon& balloon = Spawn(0, {5.0f, 0.0f, 0.0f});
        balloon.OnAttacked(c.damage, {0.6f, 3.0f, 0.8f});
        EXPECT_EQ(balloon._ActorData.RemainingHealth(), 10 - c.damage) << c.damage;
        EXPECT_EQ(!balloon.IsAttackable(), c.pops) << c.damage;
        EXPECT_EQ(balloon._Visuals[0]->GetSceneObject().ActiveSelf(), !c.pops) << c.damage;
        if (!c.pops) {
            EXPECT_EQ(balloon.State(), BalloonState::MovingToCustom);
            EXPECT_EQ(balloon.CustomPosition(), glm::vec3(5.6f, 0.0f, 0.8f))
                << "knocked back along x and z only";
        }
        BalloonManager::Instance().RemoveBoid(balloon.GetSceneObject().InstanceId());
    }
}

// The reach is strictly less than 2 units. At exactly 2 a steering balloon keeps on, and one that
// was attacking goes back to steering; at 1.99 it attacks.
TEST_F(BalloonTest, TwoUnitsFromTheHeroIsNotAtTheHero) {
    BaseBalloon& steering = Spawn(0, {2.0f, 0.0f, 0.0f});
    BaseBalloon& attacking = Spawn(0, {0.0f, 0.0f, -2.0f});
    // Set by hand, since a balloon at this distance would not get into the state by itself. The
    // next Update has to leave it and raise OnMoveStart once.
    attacking._BalloonState = BalloonState::Attacking;
    int restarts = 0;
    attacking.OnMoveStart.Add([&] { ++restarts; });
    steering.Update();
    attacking.Update();
    EXPECT_EQ(steering.State(), BalloonState::MovingToCursor);
    EXPECT_LT(steering.NextVelocity.x, 0.0f) << "it keeps steering towards the hero";
    EXPECT_EQ(attacking.State(), BalloonState::MovingToCursor);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(player.ActorData().RemainingHealth(), 350);

    steering.GetTransform().SetPosition({1.99f, 0.0f, 0.0f});
    // This single call both enters Attacking and strikes, so the hero's health is already lower on
    // the line after next.
    steering.Update();
    EXPECT_EQ(steering.State(), BalloonState::Attacking);
    EXPECT_EQ(player.ActorData().RemainingHealth(), 350 - steering._ActorData.Attack());
}

TEST_F(BalloonTest, AKnockedBackBalloonGoesStraightToItsTargetThenSteersAgain) {
    BaseBalloon& balloon = Spawn(2, {6.0f, 0.0f, 0.0f});
    balloon.OnAttacked(1, {1.0f, 0.0f, 0.0f});
    // Through the obstacle-free floor at 1 unit per second of fixed step, read every frame.
    host.Step(10);
    EXPECT_EQ(balloon.State(), BalloonState::MovingToCustom);
    EXPECT_GT(balloon.GetTransform().Position().x, 6.0f);
    int frames = 10;
    // The limit of 100 frames ends the loop if the balloon does not arrive, and the check on the
    // state then fails.
    while (balloon.State() == BalloonState::MovingToCustom && frames < 100) {
        host.Step(1);
        ++frames;
    }
    EXPECT_EQ(balloon.State(), BalloonState::MovingToCursor);
    // The way is 1 unit and steering resumes within 0.1 of the target, so 0.9 / 0.02 = 45 frames
    // of movement, and one more to notice the arrival.
    EXPECT_NEAR(frames, 46, 1) << "0.02 units a frame, steering again within 0.1 of the target";
    EXPECT_LT(glm::distance(balloon.GetTransform().Position(), glm::vec3(7.0f, 0.0f, 0.0f)), 0.1f);
}

TEST_F(BalloonTest, APopScoresTheKindOnceAndRemovesTheBalloonTwoSecondsLater) {
    MissionDataManager& missions = MissionDataManager::Instance();
    BaseBalloon& poppy = Spawn(4, {6.0f, 0.0f, 0.0f});
    const std::int32_t id = poppy.GetSceneObject().InstanceId();
    OPPoppyBalloon& pool = *OCBalloon::Instance().OPPoppyBalloon();
    // Read after the spawn, while the balloon is out, so its return must raise the number by one.
    const std::size_t idle = pool.IdleCount();
    poppy.OnAttacked(1000, glm::vec3(0.0f));
    EXPECT_EQ(missions.PlayerScores().ToString(), "4") << "the poppy row's score";
    // Two seconds are 90 frames at 45 a second. The balloon must still be there after 88 and gone
    // after 92, which leaves room for a frame either way. Until then it stays active and counted,
    // though already popped.
    host.Step(2 * 45 - 2);
    EXPECT_TRUE(poppy.GetSceneObject().ActiveSelf());
    EXPECT_EQ(BalloonManager::Instance().Count(), 1u);
    host.Step(4);
    EXPECT_FALSE(poppy.GetSceneObject().ActiveSelf());
    EXPECT_EQ(BalloonManager::Instance().Count(), 0u);
    EXPECT_EQ(pool.IdleCount(), idle + 1);

    // Were the second removal to go through, the pool would hold the same balloon twice and could
    // hand it to two owners.
    BalloonManager::Instance().RemoveBoid(id);
    EXPECT_EQ(pool.IdleCount(), idle + 1) << "a second removal is ignored";
}

// Fortune: each pick adds a coin to every pop, whatever the kind drops of its own.
TEST_F(BalloonTest, FortuneAddsACoinToEveryPopPerPick) {
    const OCPickables& coins = OCPickables::Instance();
    const auto dropped = [&](int kind) {
        // Coins from earlier pops are still lying about, so the helper counts the difference. A
        // round balloon drops 1 and a poppy 3. The first pick makes that 2 and 4, and the second
        // makes the round one 3.
        const std::size_t before = coins.OutCoins().size();
        Spawn(kind, {3.0f, 0.0f, 3.0f}).OnAttacked(1000000, glm::vec3(0.0f));
        return coins.OutCoins().size() - before;
    };
    EXPECT_EQ(dropped(0), 1u);
    EXPECT_EQ(dropped(4), 3u);
    SkillDataManager::Instance().ChooseSkill(SkillId::LOOT, SkillDimension::AMOUNT, 1);
    EXPECT_EQ(dropped(0), 2u);
    EXPECT_EQ(dropped(4), 4u);
    SkillDataManager::Instance().ChooseSkill(SkillId::LOOT, SkillDimension::AMOUNT, 1);
    EXPECT_EQ(dropped(0), 3u);
}

// A popped balloon stays for two seconds, or 90 frames. Within the 40 frames here it covers the
// way from 2.5 units into reach and strikes exactly once.
TEST_F(BalloonTest, APoppedBalloonStillStrikesWhenItReachesTheHero) {
    BaseBalloon& balloon = Spawn(0, {2.5f, 0.0f, 0.0f});
    balloon.OnAttacked(1000, glm::vec3(0.0f));
    ASSERT_FALSE(balloon.IsAttackable());
    host.Step(40);
    EXPECT_EQ(player.ActorData().RemainingHealth(), 350 - balloon._ActorData.Attack());
}

TEST_F(BalloonTest, AReusedBalloonFillsAtTheNewMissionsLevelLikeAFreshOne) {
    MissionDataManager& missions = MissionDataManager::Instance();
    BaseBalloon& first = Spawn(0, {6.0f, 0.0f, 0.0f});
    // Wounded before it goes back to the pool, so health left over from its first life would show
    // after the reuse.
    first.OnAttacked(5, glm::vec3(0.0f));
    const std::int64_t levelZeroHealth = first._ActorData.Health();
    BalloonManager::Instance().RemoveBoid(first.GetSceneObject().InstanceId());

    missions.SetCurrentMission(3);
    // The balloon is filled again when it is handed out, at the level of the mission that is
    // current then. Its health, attack and speed must match those of a second balloon, taken while
    // this one is out.
    BaseBalloon& again = Spawn(0, {6.0f, 0.0f, 0.0f});
    ASSERT_EQ(&again, &first) << "the pool hands the same balloon out again";
    EXPECT_EQ(again._ActorData.Level, 3);
    EXPECT_GT(again._ActorData.Health(), levelZeroHealth);
    BaseBalloon& fresh = Spawn(0, {-6.0f, 0.0f, 0.0f});
    EXPECT_EQ(fresh._ActorData.RemainingHealth(), fresh._ActorData.Health());
    EXPECT_EQ(again._ActorData.RemainingHealth(), fresh._ActorData.RemainingHealth())
        << "the reused balloon is as strong as a new one";
    EXPECT_EQ(again._ActorData.Attack(), fresh._ActorData.Attack());
    EXPECT_EQ(again._ActorData.Speed(), fresh._ActorData.Speed());
    EXPECT_TRUE(again.IsAttackable());
}

// The two balloons are in different states when the pause comes, so a resume that put both into
// one fixed state would fail. Positions are compared exactly, as a frozen balloon may not drift at
// all.
TEST_F(BalloonTest, ThePauseFreezesBalloonsAndTheResumeRestoresTheirState) {
    BaseBalloon& steering = Spawn(0, {6.0f, 0.0f, 0.0f});
    BaseBalloon& knocked = Spawn(0, {-6.0f, 0.0f, 0.0f});
    knocked.OnAttacked(1, {-1.0f, 0.0f, 0.0f});
    MessageBus::Instance().Publish(GamePause{});
    const glm::vec3 a = steering.GetTransform().Position();
    const glm::vec3 b = knocked.GetTransform().Position();
    host.Step(30);
    EXPECT_EQ(steering.State(), BalloonState::Frozen);
    EXPECT_EQ(steering.GetTransform().Position(), a);
    EXPECT_EQ(knocked.GetTransform().Position(), b);
    MessageBus::Instance().Publish(GameResume{});
    EXPECT_EQ(steering.State(), BalloonState::MovingToCursor);
    EXPECT_EQ(knocked.State(), BalloonState::MovingToCustom);
}

TEST_F(BalloonTest, ASecondFreezeKeepsTheStateToGoBackToAndAThawWithoutAFreezeDoesNothing) {
    struct Case {
        int freezes;
        int thaws;
        BalloonState after;
    };
    // In the case of three freezes, a second freeze that stored the current state would store
    // Frozen, and the thaw would lead nowhere. A thaw with no freeze before it must not bring back
    // an old stored state.
    const Case cases[] = {{1, 1, BalloonState::MovingToCursor},
                          {3, 1, BalloonState::MovingToCursor},
                          {2, 0, BalloonState::Frozen},
                          {0, 1, BalloonState::MovingToCursor}};
    for (const Case& c : cases) {
        BaseBalloon& balloon = Spawn(0, {6.0f, 0.0f, 0.0f});
        for (int i = 0; i < c.freezes; ++i) {
            balloon.OnFrozen();
        }
        for (int i = 0; i < c.thaws; ++i) {
            balloon.OnDefrozen();
        }
        EXPECT_EQ(balloon.State(), c.after) << c.freezes << " freezes, " << c.thaws << " thaws";
        // Thaws the balloon left frozen by the third case, so that it does not go back to the pool
        // in that state.
        balloon.OnDefrozen();
        BalloonManager::Instance().RemoveBoid(balloon.GetSceneObject().InstanceId());
    }
}

// A hit during the pause replaces the state to return to, not the current one. A balloon spawned
// in the pause has to start frozen too, with steering as its state for later.
TEST_F(BalloonTest, AHitOrASpawnWhilePausedKeepsTheBalloonStillUntilTheResume) {
    BaseBalloon& knocked = Spawn(0, {6.0f, 0.0f, 0.0f});
    MessageBus::Instance().Publish(GamePause{});
    knocked.OnAttacked(1, {1.0f, 0.0f, 0.0f});
    BaseBalloon& late = Spawn(0, {-6.0f, 0.0f, 0.0f});
    host.Step(30);
    for (BaseBalloon* balloon : {&knocked, &late}) {
        EXPECT_EQ(balloon->State(), BalloonState::Frozen);
    }
    EXPECT_EQ(knocked.GetTransform().Position(), glm::vec3(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(late.GetTransform().Position(), glm::vec3(-6.0f, 0.0f, 0.0f));
    EXPECT_EQ(knocked._ActorData.RemainingHealth(), 9) << "the hit itself counts";

    MessageBus::Instance().Publish(GameResume{});
    EXPECT_EQ(knocked.State(), BalloonState::MovingToCustom) << "the knock-back comes after the pause";
    // The target is fixed by the blow, 6 + 1 = 7 along x, and is kept through the pause.
    EXPECT_EQ(knocked.CustomPosition(), glm::vec3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(late.State(), BalloonState::MovingToCursor);
    host.Step(10);
    EXPECT_GT(knocked.GetTransform().Position().x, 6.0f);
}

// The first hit pops the squid and raises both events once. The second must change nothing, or the
// same balloon would score and drop coins again.
TEST_F(BalloonTest, APoppedBalloonTakesNoFurtherHit) {
    MissionDataManager& missions = MissionDataManager::Instance();
    BaseBalloon& squid = Spawn(3, {6.0f, 0.0f, 0.0f});
    int hits = 0;
    int pops = 0;
    BalloonManager::Instance().OnBoidHit.Add([&](BaseBalloon&, std::int64_t) { ++hits; });
    BalloonManager::Instance().OnBoidPopped.Add([&](BaseBalloon&) { ++pops; });
    squid.OnAttacked(1000, glm::vec3(0.0f));
    const std::string score = missions.PlayerScores().ToString();
    squid.OnAttacked(1000, {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(squid.IsAttackable());
    EXPECT_EQ(missions.PlayerScores().ToString(), score);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(host.GetScene().FindObjectsOfType<Coin>().size(), 2u) << "a squid's two coins, once";
}

// The body turns by its yaw at the rotation speed the shorter way round, the cursor faces the point at
// once, and a point straight above or on the balloon leaves both as they are.
TEST_F(BalloonTest, TheBodyTurnsTowardsThePointAtItsRotationSpeedTheShorterWayRound) {
    BaseBalloon& balloon = Spawn(0, {5.0f, 0.0f, 0.0f});
    balloon._AIProperties.RotationSpeed = 90.0f;
    const glm::vec3 at = balloon.GetTransform().Position();
    const engine::Transform& body = *balloon._RotTransform;
    const engine::Transform& cursor = *balloon._RotCursor;
    // The angles below assume that the body starts out facing +z.
    ASSERT_LT(glm::distance(body.Forward(), glm::vec3(0, 0, 1)), 1e-6f);
    // Towards -x, a quarter turn to the left of +z: half a second at 90 degrees a second is half of it.
    balloon.RotateTowards(at + glm::vec3(-3.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_LT(glm::distance(cursor.Forward(), glm::vec3(-1, 0, 0)), 1e-6f);
    EXPECT_LT(glm::distance(body.Forward(), glm::normalize(glm::vec3(-1, 0, 1))), 1e-6f);
    balloon.RotateTowards(at + glm::vec3(-3.0f, 2.0f, 0.0f), 1.0f);
    // 45 degrees are left and one second would allow 90, so the turn has to stop at the target.
    // The point lies 2 units higher this time, but height plays no part: the body's up axis stays
    // vertical.
    EXPECT_LT(glm::distance(body.Forward(), glm::vec3(-1, 0, 0)), 1e-6f) << "the rest of the way, no further";
    EXPECT_LT(std::abs(body.Up().y - 1.0f), 1e-6f);
    // From -x to -z is a quarter turn on to the left, not three quarters back to the right.
    balloon.RotateTowards(at + glm::vec3(0.0f, 0.0f, -1.0f), 0.5f);
    EXPECT_LT(glm::distance(body.Forward(), glm::normalize(glm::vec3(-1, 0, -1))), 1e-6f);
    const glm::quat bodyBefore = body.Rotation();
    const glm::quat cursorBefore = cursor.Rotation();
    // Straight above there is no horizontal direction to turn to, so both rotations must stay
    // exactly as they were.
    balloon.RotateTowards(at + glm::vec3(0.0f, 4.0f, 0.0f), 1.0f);
    EXPECT_EQ(body.Rotation(), bodyBefore);
    EXPECT_EQ(cursor.Rotation(), cursorBefore);
}

} // namespace
} // namespace game
