/*
 * Tests the hero's three weapons against balloons: thrown daggers, a ring of shurikens circling
 * him and bursts of air. An emitter on the player launches them, taking amounts, damage and
 * cooldowns from the skill singleton; daggers and shurikens go back to shared pools when spent. A
 * hit lowers a balloon's health and, if it survives, sends it to a knock-back point. To isolate
 * one weapon, many tests disable the player so that he does not attack by himself, and hold the
 * balloons still by disabling them and their manager.
 */
#include "support/ArenaFixture.h"

#include "hero/AirFlowFX.h"
#include "hero/Dagger.h"
#include "hero/OCBullet.h"
#include "hero/PlayerEmitter.h"
#include "hero/Shuriken.h"
#include "hero/SimpleCharacterController.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace game {
namespace {

class WeaponsTest : public testsupport::ArenaFixture {
protected:
    // The emitter is a component of its own on the player's object: disabling the player stops his
    // attacks, while the ring's cooldown goes on.
    PlayerEmitter& emitter = *player.GetComponent<PlayerEmitter>();
    SkillDataManager& skills = SkillDataManager::Instance();

    std::vector<Dagger*> FlyingDaggers() { return host.GetScene().FindObjectsOfType<Dagger>(); }
    engine::Transform& Anchor() { return *emitter._SpinnerAnchor; }
    /// Degrees of `v` about the vertical from +z towards +x.
    static float Heading(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
    /// The unit vector along `v` seen from above.
    static glm::vec3 Flat(const glm::vec3& v) { return glm::normalize(glm::vec3(v.x, 0.0f, v.z)); }
};

TEST_F(WeaponsTest, AFanOfThreeDaggersLeavesTheCentreAtMinus45ZeroAnd45Degrees) {
    // An unskilled hero throws one dagger, and adding 2 makes the fan of three.
    skills.ChooseSkill(SkillId::DAGGER, SkillDimension::AMOUNT, 2);
    ASSERT_EQ(skills.GetInt(SkillId::DAGGER, SkillDimension::AMOUNT), 3);
    // The hero standing still may throw during this step. Those daggers go back to the pool, so
    // that the search after the launch finds just the fan under test.
    host.Step(1);
    for (Dagger* dagger : FlyingDaggers()) {
        OCBullet::Instance().OPDagger().ReturnOne(dagger->GetSceneObject());
    }
    emitter.EmitDagger();

    std::vector<float> headings;
    const glm::vec3 centre = emitter.HeroCentre();
    const float ratio = player.ActorData().BaseAttackRatio();
    for (Dagger* dagger : FlyingDaggers()) {
        EXPECT_EQ(dagger->GetTransform().Position(), centre);
        EXPECT_EQ(dagger->State(), BulletState::Moving);
        EXPECT_EQ(dagger->Attack(),
                  static_cast<std::int32_t>(ratio * skills.GetInt(SkillId::DAGGER, SkillDimension::DAMAGE)));
        // MoveVector holds the point the dagger flies to and not a direction, so the hero's
        // position is subtracted before the angle is taken.
        headings.push_back(Heading(dagger->MoveVector() - player.GetTransform().Position()));
    }
    // The search promises no order among the daggers, so the angles are sorted before they are
    // compared.
    std::sort(headings.begin(), headings.end());
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_NEAR(headings[0], -45.0f, 0.01f);
    EXPECT_NEAR(headings[1], 0.0f, 0.01f);
    EXPECT_NEAR(headings[2], 45.0f, 0.01f);
}

TEST_F(WeaponsTest, AMissingDaggerReachesItsPointAfterFiveSecondsAndReturnsAtTen) {
    emitter.EmitDagger();
    std::vector<Dagger*> daggers = FlyingDaggers();
    ASSERT_EQ(daggers.size(), 1u);
    Dagger& dagger = *daggers[0];
    // At 10 units a second the 50 units to the target take 5 s, half of the dagger's 10 s.
    dagger._Speed = 10.0f;
    const glm::vec3 target = dagger.MoveVector();
    EXPECT_NEAR(glm::distance(target, player.GetTransform().Position()), 50.0f, 1e-3f);
    // Standing still the hero attacks again; take the later fans out of the way.
    player.SetEnabled(false);

    host.Step(5 * 45 + 2);
    EXPECT_LT(glm::distance(dagger.GetTransform().Position(), target), 0.05f);
    EXPECT_TRUE(dagger.GetSceneObject().ActiveSelf());
    // 227 + 219 = 446 frames, about 9.9 s after the launch: the dagger must still be out. The 6
    // frames after that bring it to 452, just past 10 s.
    host.Step(5 * 45 - 6);
    EXPECT_TRUE(dagger.GetSceneObject().ActiveSelf()) << "still waiting at its point";
    host.Step(6);
    EXPECT_FALSE(dagger.GetSceneObject().ActiveSelf()) << "back in the pool 10 s after the launch";
}

TEST_F(WeaponsTest, ADaggerPassesThroughABalloonThatIsNotAttackable) {
    player.SetEnabled(false);
    BaseBalloon& popping = Spawn(0, {0.0f, 0.0f, 3.0f});
    BaseBalloon& behind = Spawn(0, {0.0f, 0.0f, 6.0f});
    // The nearer balloon is put in the state in which it can't be hit. Both stand on the line of
    // flight, so the dagger has to pass through the first to reach the second.
    popping._IsAttackable = false;
    BalloonManager::Instance().SetEnabled(false);
    popping.SetEnabled(false);
    behind.SetEnabled(false);
    emitter.EmitDagger();
    host.Step(45);
    EXPECT_FALSE(popping._ActorData.isHPInit) << "never hit";
    EXPECT_LT(behind._ActorData.RemainingHealth(), behind._ActorData.Health())
        << "the balloon behind it is hit";
}

TEST_F(WeaponsTest, ADaggerThatHasHitHurtsNothingMoreWhileItWaitsToReturn) {
    player.SetEnabled(false);
    BalloonManager::Instance().SetEnabled(false);
    BaseBalloon& crab = Spawn(5, {0.0f, 0.0f, 3.0f});
    crab.SetEnabled(false);
    emitter.EmitDagger();
    ASSERT_EQ(FlyingDaggers().size(), 1u);
    Dagger& dagger = *FlyingDaggers()[0];
    // Runs frame by frame up to the hit and stops there, so the health below is read right after
    // it. The limit of 45 frames ends the loop if the dagger misses.
    for (int frame = 0; frame < 45 && dagger.State() != BulletState::Blasted; ++frame) {
        host.Step(1);
    }
    ASSERT_EQ(dagger.State(), BulletState::Blasted);
    const std::int64_t afterTheHit = crab._ActorData.RemainingHealth();
    ASSERT_LT(afterTheHit, crab._ActorData.Health());

    // The spent dagger lies in the crab, which has not moved, for its death period.
    host.Step(45);
    // The dagger is still active and overlaps the crab, so the contact has gone on all this time.
    ASSERT_TRUE(dagger.GetSceneObject().ActiveSelf());
    EXPECT_EQ(crab._ActorData.RemainingHealth(), afterTheHit) << "one throw, one hit";
    // The crab could still be hurt, so it is the spent dagger that does no more harm, not the crab
    // that is protected.
    EXPECT_TRUE(crab.IsAttackable());
}

TEST_F(WeaponsTest, AShurikenThatHitsLeavesAGapUntilTheRefillLaysOutTheRingAgain) {
    skills.ChooseSkill(SkillId::SHURIKEN, SkillDimension::AMOUNT, 2);
    ASSERT_EQ(skills.GetInt(SkillId::SHURIKEN, SkillDimension::AMOUNT), 4);
    player.SetEnabled(false);
    emitter.EmitShuriken();
    ASSERT_EQ(Anchor().ChildCount(), 4);

    // Checks the number of shurikens, their distance from the anchor and the angles between
    // neighbours. With four, each sorted gap must be 90°; the gap that closes the circle then
    // follows from the other three. A failed ASSERT in here leaves just the lambda, not the test.
    auto expectEvenRing = [&](int count) {
        ASSERT_EQ(Anchor().ChildCount(), count);
        std::vector<float> headings;
        for (int k = 0; k < count; ++k) {
            const glm::vec3 offset = Anchor().GetChild(k)->Position() - Anchor().Position();
            EXPECT_NEAR(glm::length(offset), emitter._SpinnerRadius, 1e-3f);
            headings.push_back(Heading(offset));
        }
        std::sort(headings.begin(), headings.end());
        for (int k = 1; k < count; ++k) {
            EXPECT_NEAR(headings[k] - headings[k - 1], 360.0f / count, 0.01f);
        }
    };
    expectEvenRing(4);

    const glm::vec3 onRing = Anchor().GetChild(0)->Position();
    // The balloon stands on the ground right below a shuriken's place on the ring, so a single
    // step is enough for the hit.
    BaseBalloon& balloon = Spawn(0, {onRing.x, 0.0f, onRing.z});
    balloon.SetEnabled(false);
    BalloonManager::Instance().SetEnabled(false);
    host.Step(1);
    EXPECT_EQ(Anchor().ChildCount(), 3);
    EXPECT_LT(balloon._ActorData.RemainingHealth(), balloon._ActorData.Health());
    // Moved out of reach, so the refilled ring has nothing to strike and all four stay.
    balloon.GetTransform().SetPosition({20.0f, 0.0f, 20.0f});

    // Calling the emitter directly skips the cooldown. The refill must lay out all four places
    // evenly again, whatever place the gap was in.
    emitter.EmitShuriken();
    expectEvenRing(4);
}

TEST_F(WeaponsTest, AHitKnocksTheBalloonOneUnitAwayFromTheHeroAlongTheWeaponsFlight) {
    // Away from the world origin the destination point and the flight point different ways.
    PlaceHero({5.0f, 0.0f, 0.0f});
    player.SetEnabled(false);
    BalloonManager::Instance().SetEnabled(false);
    struct Case {
        const char* weapon;
        bool shuriken;
    };
    // The dagger comes first because its branch expects exactly one dagger in flight.
    const Case cases[] = {{"dagger", false}, {"shuriken", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        glm::vec3 hitPoint;
        glm::vec3 away;
        if (c.shuriken) {
            emitter.EmitShuriken();
            ASSERT_GT(Anchor().ChildCount(), 0);
            hitPoint = Anchor().GetChild(0)->Position();
            away = Flat(hitPoint - Anchor().Position());
        } else {
            emitter.EmitDagger();
            ASSERT_EQ(FlyingDaggers().size(), 1u);
            Dagger& dagger = *FlyingDaggers()[0];
            // The direction is taken from the dagger to its target. For a target at x = 5, z = 50,
            // reading the point itself as a direction would lean about 5.7° to the side, as atan(5
            // / 50) shows.
            away = Flat(dagger.MoveVector() - dagger.GetTransform().Position());
            hitPoint = dagger.GetTransform().Position() + away * 2.0f;
        }
        // A crab lives through the blow, so it is knocked back.
        BaseBalloon& crab = Spawn(5, {hitPoint.x + away.x * 0.2f, 0.0f, hitPoint.z + away.z * 0.2f});
        crab.SetEnabled(false);
        const glm::vec3 before = crab.GetTransform().Position();
        // The shuriken already touches the crab and needs one step; the dagger first has to fly
        // about 2 units.
        host.Step(c.shuriken ? 1 : 20);
        ASSERT_EQ(crab.State(), BalloonState::MovingToCustom);
        // The knock-back point lies one unit from where the crab stood, along the flight and level
        // with the ground.
        EXPECT_NEAR(glm::distance(crab.CustomPosition(), before + away), 0.0f, 1e-3f);
        EXPECT_GT(glm::distance(crab.CustomPosition(), emitter.HeroCentre()),
                  glm::distance(before, emitter.HeroCentre()))
            << "pushed away from the hero";
        // Takes this crab off the manager's list before the next weapon has its turn.
        BalloonManager::Instance().RemoveBoid(crab.GetSceneObject().InstanceId());
    }
}

TEST_F(WeaponsTest, EveryRingRefillWaitsAWholeCooldown) {
    skills.ChooseSkill(SkillId::SHURIKEN, SkillDimension::AMOUNT, 1);
    const int amount = skills.GetInt(SkillId::SHURIKEN, SkillDimension::AMOUNT);
    // Frames of the host, 45 a second.
    const int cooldownSteps =
        static_cast<int>(std::ceil(skills.GetFloat(SkillId::SHURIKEN, SkillDimension::COOLDOWN) * 45.0f));
    // Keeps the tolerance of two frames below small against the cooldown, so that an instant
    // refill can't pass.
    ASSERT_GT(cooldownSteps, 6);
    player.SetEnabled(false);
    for (int refill = 1; refill <= 3; ++refill) {
        SCOPED_TRACE(refill);
        int steps = 0;
        // The limit sits two frames past the cooldown: a late refill ends the loop with the ring
        // still short, and the ASSERT after it fails.
        while (Anchor().ChildCount() < amount && steps <= cooldownSteps + 2) {
            host.Step(1);
            ++steps;
        }
        ASSERT_EQ(Anchor().ChildCount(), amount);
        // The first refill isn't timed, because the cooldown may start out partly or fully
        // elapsed. Later ones begin with the gap made at the end of the previous round.
        if (refill > 1) {
            EXPECT_GE(steps, cooldownSteps - 2) << "refilled before its cooldown";
        }
        // Handing one shuriken back to the pool opens a gap without needing a balloon to hit.
        OCBullet::Instance().OPShuriken().ReturnOne(Anchor().GetChild(0)->GetSceneObject());
        ASSERT_EQ(Anchor().ChildCount(), amount - 1);
    }
}

TEST_F(WeaponsTest, DuringAPauseNoDaggerMovesNoCooldownAdvancesAndTheRingStandsStill) {
    // Both skills are taken so that the shuriken and air cooldowns are each in use when the pause
    // comes.
    skills.ChooseSkill(SkillId::SHURIKEN, SkillDimension::AMOUNT, 1);
    skills.ChooseSkill(SkillId::AIRFLOW, SkillDimension::RANGE, 1);
    emitter.EmitDagger();
    host.Step(10);
    MessageBus::Instance().Publish(GamePause{});
    const float shuriken = emitter.ShurikenDelta();
    const float airFlow = emitter.AirFlowDelta();
    const glm::quat ring = Anchor().LocalRotation();
    std::vector<glm::vec3> daggers;
    for (Dagger* dagger : FlyingDaggers()) {
        daggers.push_back(dagger->GetTransform().Position());
    }
    ASSERT_FALSE(daggers.empty());

    // Two seconds of frames. The values are compared exactly, since during a pause nothing may
    // creep even by a rounding step.
    host.Step(90);
    EXPECT_EQ(emitter.ShurikenDelta(), shuriken);
    EXPECT_EQ(emitter.AirFlowDelta(), airFlow);
    EXPECT_EQ(Anchor().LocalRotation(), ring);
    std::vector<Dagger*> after = FlyingDaggers();
    ASSERT_EQ(after.size(), daggers.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Daggers are paired by index, so this relies on the search returning the unchanged set in
        // the same order as before.
        EXPECT_EQ(after[i]->GetTransform().Position(), daggers[i]);
    }

    MessageBus::Instance().Publish(GameResume{});
    host.Step(5);
    // A larger value, and not merely a changed one, shows that the count was held and neither
    // cleared nor restarted by the pause.
    EXPECT_GT(emitter.ShurikenDelta(), shuriken) << "the cooldown goes on where it stopped";
}

TEST_F(WeaponsTest, AnAirFlowBurstHurtsAndPushesEveryBalloonInReachAndPlaysWithNone) {
    AirFlowFX& fx = *emitter._AirFlowFX;
    emitter.EmitAirFlow();
    EXPECT_EQ(fx.PlayCount(), 1) << "a burst with no balloon in reach still plays";

    skills.ChooseSkill(SkillId::AIRFLOW, SkillDimension::RANGE, 1);
    // The same skill value serves as the length of the push that is checked below.
    const float push = skills.GetFloat(SkillId::AIRFLOW, SkillDimension::RANGE);
    const std::int32_t damage = static_cast<std::int32_t>(
        player.ActorData().BaseAttackRatio() * skills.GetInt(SkillId::AIRFLOW, SkillDimension::DAMAGE));
    // Crabs have the health to survive the burst, so each is knocked back.
    std::vector<BaseBalloon*> near = {&Spawn(5, {3.0f, 0.0f, 0.0f}), &Spawn(5, {-2.0f, 0.0f, 2.0f}),
                                      &Spawn(5, {0.0f, 0.0f, -3.5f})};
    BaseBalloon& far = Spawn(5, {8.0f, 0.0f, 0.0f});
    emitter.EmitAirFlow();
    EXPECT_EQ(fx.PlayCount(), 2);
    const glm::vec3 centre = emitter.HeroCentre();
    for (BaseBalloon* balloon : near) {
        const glm::vec3 position = balloon->GetTransform().Position();
        glm::vec3 away = glm::normalize(position - centre);
        // The height is dropped after normalising, so a balloon below the hero's centre is pushed
        // a little less than the full length. One 3 units out and 1 below would get 3 / sqrt(10),
        // about 0.95 of it. Normalising last would give a different point.
        away.y = 0.0f;
        EXPECT_EQ(balloon->State(), BalloonState::MovingToCustom);
        EXPECT_NEAR(glm::distance(balloon->CustomPosition(), position + away * push), 0.0f, 1e-4f);
        EXPECT_EQ(balloon->_ActorData.RemainingHealth(), balloon->_ActorData.Health() - damage);
    }
    EXPECT_EQ(far.State(), BalloonState::MovingToCursor);
    EXPECT_FALSE(far._ActorData.isHPInit);
}

TEST_F(WeaponsTest, AnAirFlowBurstSendsOutParticles) {
    AirFlowFX& fx = *emitter._AirFlowFX;
    ASSERT_FALSE(fx._ParticleSystems.empty());
    engine::ParticleSystem& particles = *fx._ParticleSystems.front();
    player.SetEnabled(false);
    host.Step(1);
    // The systems must be quiet before the burst, or particles already in the air would make the
    // final check pass.
    ASSERT_EQ(particles.ParticleCount(), 0);
    emitter.EmitAirFlow();
    host.Step(2);
    EXPECT_GT(particles.ParticleCount(), 0);
}

TEST_F(WeaponsTest, AnAirFlowBurstPassesOverPoppedBalloonsAndEndsWhereAPopFillsTheLevelBar) {
    MissionDataManager& missions = MissionDataManager::Instance();
    skills.ChooseSkill(SkillId::AIRFLOW, SkillDimension::RANGE, 1);
    int pauses = 0;
    MessageBus::Instance().Subscribe<GamePause>(this,
                                                [&](const GamePause&, const std::string&) { ++pauses; });
    BaseBalloon& popped = Spawn(3, {0.0f, 0.0f, 3.0f});
    popped.OnAttacked(1000000, glm::vec3(0.0f));
    // Taken after the pop has scored, so any change by the burst that follows means that the same
    // balloon counted twice.
    const std::string scoreAfterPop = missions.PlayerScores().ToString();
    emitter.EmitAirFlow();
    EXPECT_EQ(missions.PlayerScores().ToString(), scoreAfterPop) << "the popped squid scored again";
    EXPECT_EQ(pauses, 0);

    // Three round balloons that any blow pops, and a level bar one round balloon short of full.
    std::vector<BaseBalloon*> ring = {&Spawn(0, {3.0f, 0.0f, 0.0f}), &Spawn(0, {-3.0f, 0.0f, 0.0f}),
                                      &Spawn(0, {0.0f, 0.0f, -3.0f})};
    for (BaseBalloon* balloon : ring) {
        balloon->_ActorData.RemainingHealth();
        balloon->_ActorData.SetRemainingHealth(1);
    }
    // Leaves the bar exactly 1 short of full, so the first round balloon to pop fills it.
    skills.AddScores(skills.NxtLvScore() - skills.LvScores() - 1.0, false);
    emitter.EmitAirFlow();
    EXPECT_EQ(pauses, 1);
    // The pause comes in the middle of the burst, at the first pop. The other two were in reach
    // with one health each and must be spared, so exactly one balloon is no longer attackable.
    EXPECT_EQ(std::count_if(ring.begin(), ring.end(), [](BaseBalloon* b) { return !b->IsAttackable(); }), 1)
        << "the burst went on hitting after the pause";
    for (BaseBalloon* balloon : ring) {
        EXPECT_EQ(balloon->State(), BalloonState::Frozen);
    }
    // The callback counts into a local of this test, so it has to leave the shared bus before that
    // local goes away.
    MessageBus::Instance().Unsubscribe<GamePause>(this);
}

} // namespace
} // namespace game
