/*
 * Plays the hero in a full arena and checks his states, health, pauses and hit feedback. Input
 * axes and strikes go in; the player changes state and animation, and pause and resume messages on
 * the shared bus freeze and release him. Health and move speed also depend on the skill singleton,
 * so the tests pick skills first and read the results from the player's data or controller. Most
 * checks need frames to pass, but direct strikes and bus messages take effect within the call.
 */
#include "support/ArenaFixture.h"

#include "data/CommonDataCollection.h"
#include "hero/SimpleCharacterController.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"
#include "sound/SoundManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

class PlayerTest : public testsupport::ArenaFixture {
protected:
    // Dereferences the lookup without a check, so the arena's player has to carry an animator.
    engine::Animator& animator() { return *player.GetComponent<engine::Animator>(); }
    std::string Playing() { return std::string(animator().GetCurrentAnimatorStateInfo().name); }
};

TEST_F(PlayerTest, StandingStillAfterARunAttacksAtOnce) {
    engine::Input::SetAxis("Vertical", 1.0f);
    host.Step(10);
    EXPECT_EQ(player.State(), Player::PlayerState::Running);
    EXPECT_EQ(Playing(), "Run");
    EXPECT_GT(player.GetTransform().Position().z, 0.5f);

    // One frame without input is enough to go from running straight to attacking, with no idle
    // frame between that a test could see.
    engine::Input::SetAxis("Vertical", 0.0f);
    host.Step(1);
    EXPECT_EQ(player.State(), Player::PlayerState::Attacking);
    EXPECT_EQ(Playing(), "Attack");
}

TEST_F(PlayerTest, TwoStrikesInOneFrameKillOnceAndTheSecondIsIgnored) {
    int pauses = 0;
    int hits = 0;
    // The subscription is keyed by this fixture and its callback captures a local by reference. It
    // therefore has to be removed before the test returns, because the bus is a singleton.
    MessageBus::Instance().Subscribe<GamePause>(this,
                                                [&](const GamePause&, const std::string&) { ++pauses; });
    int defeats = 0;
    player.OnDamaged.Add([&](std::int64_t) { ++hits; });
    player.OnDefeat.Add([&] { ++defeats; });
    // A round balloon at level 0 strikes for 1: the first of two simultaneous strikes takes 1 to 0.
    player.ActorData().SetRemainingHealth(1);
    // The two balloons stand on opposite sides at the same distance, so both can strike within the
    // single step below.
    Spawn(0, {1.5f, 0.0f, 0.0f});
    Spawn(0, {-1.5f, 0.0f, 0.0f});
    host.Step(1);

    // The first strike takes the last point and leaves the hero dead, so the second must not count
    // as a hit, push health below 0 or ask for another pause.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(player.ActorData().RemainingHealth(), 0);
    EXPECT_EQ(player.State(), Player::PlayerState::Dead);
    EXPECT_TRUE(player.IsFrozen());
    EXPECT_FALSE(player.IsAttackable());
    EXPECT_EQ(defeats, 1) << "the run's flow is asked once for the revival panel";
    EXPECT_EQ(Playing(), "Die");
    MessageBus::Instance().Unsubscribe<GamePause>(this);
}

TEST_F(PlayerTest, RevivalRestoresTheFullHealthOfEveryHealthLevel) {
    SkillDataManager& skills = SkillDataManager::Instance();
    // Read before any health skill is chosen, so that the gain from the levels can be added
    // separately below.
    const std::int64_t base = player.ActorData().Health();
    EXPECT_EQ(base, 350);
    player.ActorData().SetRemainingHealth(40);
    skills.ChooseSkill(SkillId::MAX_HP, SkillDimension::POINTS, 1);
    skills.ChooseSkill(SkillId::MAX_HP, SkillDimension::POINTS, 1);
    const std::int64_t step = skills.GetDeltaInt(SkillId::MAX_HP, SkillDimension::POINTS);
    // Each level adds its step to what is left as well.
    EXPECT_EQ(player.ActorData().RemainingHealth(), 40 + 2 * step);

    // 1000 is meant to exceed whatever health is left, so that a single blow kills.
    player.OnAttacked(1000, glm::vec3(0.0f));
    ASSERT_EQ(player.State(), Player::PlayerState::Dead);
    player.ActionRevive();
    // Revival fills up to the raised maximum, not to the 40 + 2 * step that was left before the
    // blow, nor to the original 350.
    EXPECT_EQ(player.ActorData().RemainingHealth(), base + 2 * step);
    EXPECT_EQ(player.State(), Player::PlayerState::Idle);
    EXPECT_TRUE(player.IsFrozen()) << "revival leaves the game paused until GameResume";
    MessageBus::Instance().Publish(GameResume{});
    EXPECT_FALSE(player.IsFrozen());
}

TEST_F(PlayerTest, ThePauseStopsTheHeroAndIgnoresHits) {
    host.Step(1);
    MessageBus::Instance().Publish(GamePause{});
    EXPECT_TRUE(player.IsFrozen());
    EXPECT_EQ(player.State(), Player::PlayerState::Idle);
    engine::Input::SetAxis("Horizontal", 1.0f);
    const glm::vec3 before = player.GetTransform().Position();
    // The axis stays pushed during the pause and is still pushed at the resume, so the same input
    // moves the hero as soon as he is released. At 3 units a second the 20 frames after the resume
    // are worth about 1.3 units, well over the 0.5 asked for.
    host.Step(20);
    EXPECT_EQ(player.GetTransform().Position(), before);
    EXPECT_EQ(player.State(), Player::PlayerState::Idle) << "a frozen hero does not start attacking";
    player.OnAttacked(50, glm::vec3(0.0f));
    EXPECT_EQ(player.ActorData().RemainingHealth(), 350);

    MessageBus::Instance().Publish(GameResume{});
    host.Step(20);
    EXPECT_GT(player.GetTransform().Position().x, before.x + 0.5f);
}

// The grace is seconds of play: a pause holds it, with the model as it was; ending it shows the model.
TEST_F(PlayerTest, TheGraceRunsWithThePlayAndEndsWithTheModelShown) {
    engine::MeshRenderer& model =
        *player.GetTransform().Find("Model")->GetSceneObject().GetComponent<engine::MeshRenderer>();
    host.Step(1);
    player.StartGrace(1.0f);
    // 7 frames are about 0.16 s into the grace, at a moment when the blinking model is hidden.
    // Pausing right here shows that visibility is held as well as time.
    host.Step(7);
    ASSERT_FALSE(model.Visible()) << "the second half of the first blink";
    MessageBus::Instance().Publish(GamePause{});
    // 90 frames are 2 s, twice the whole grace, so it would have run out if the pause did not hold
    // it.
    host.Step(90);
    EXPECT_TRUE(player.InGrace());
    EXPECT_FALSE(model.Visible());
    MessageBus::Instance().Publish(GameResume{});
    // 7 + 30 = 37 frames of play, and 37 / 45 is 0.82 s, still short of the full second.
    host.Step(30);
    EXPECT_TRUE(player.InGrace()) << "0.82 s of play";
    player.OnAttacked(30, glm::vec3(0.0f));
    EXPECT_EQ(player.ActorData().RemainingHealth(), 350);
    // A grace of zero length ends the running one at once, without waiting for a frame.
    player.StartGrace(0.0f);
    EXPECT_FALSE(player.InGrace());
    EXPECT_TRUE(model.Visible());
    EXPECT_TRUE(player.IsAttackable());
    player.OnAttacked(30, glm::vec3(0.0f));
    EXPECT_EQ(player.ActorData().RemainingHealth(), 320);
}

// Every strike the hero takes shows: the body flashes, the hero's own hit sound plays and, only where the
// player keeps vibration on, the device rumbles. A strike that does not land shows nothing.
TEST_F(PlayerTest, AStrikeFlashesTheBodyPlaysTheHitSoundAndRumblesOnlyWithVibrationOn) {
    // Counts the vibrate calls in the bridge's record. That record may already hold calls from
    // earlier strikes, so the checks compare the difference around a strike and not the total.
    const auto vibrations = [] {
        const auto& calls = engine::AndroidBridge::RecentCalls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.ends_with(".vibrate"); });
    };
    SoundManager& sound = SoundManager::Instance();
    // An effect may sound on the main player or on one of the auxiliary ones, so all of them are
    // searched for the hit clip. Comparing clip pointers keeps other effects from passing as a
    // hit.
    const auto hitSoundPlaying = [&sound] {
        const engine::AudioClip* clip =
            sound.effectClipList[static_cast<std::size_t>(Effects::HERO_HIT)].get();
        bool playing = sound.mainEffectPlayer->IsPlaying() && sound.mainEffectPlayer->Clip().get() == clip;
        for (const auto& aux : sound.AuxEffectPlayers()) {
            playing = playing || (aux->IsPlaying() && aux->Clip().get() == clip);
        }
        return playing;
    };
    ASSERT_TRUE(player._Body);
    engine::MeshRenderer& body = *player._Body;
    host.Step(1);
    for (const bool vibration : {true, false}) {
        SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
        CommonDataCollection::SetVibrationOn(vibration);
        // Silences the effects of the previous round; otherwise a hit sound still playing would
        // satisfy the check below.
        sound.StopEffect();
        const auto before = vibrations();
        player.OnAttacked(5, glm::vec3(0.0f));
        EXPECT_GT(body.FlashAmount(), 0.9f);
        EXPECT_TRUE(hitSoundPlaying());
        EXPECT_EQ(vibrations() - before, vibration ? 1 : 0);
        // 10 frames are about 0.22 s, by which time the flash must have faded to exactly 0.
        host.Step(10);
        EXPECT_EQ(body.FlashAmount(), 0.0f) << "a short flash";
    }

    // Vibration is switched back on, so the missing rumble below is due to the pause and not to
    // the setting.
    CommonDataCollection::SetVibrationOn(true);
    sound.StopEffect();
    MessageBus::Instance().Publish(GamePause{});
    const auto before = vibrations();
    player.OnAttacked(5, glm::vec3(0.0f));
    EXPECT_EQ(body.FlashAmount(), 0.0f);
    EXPECT_FALSE(hitSoundPlaying());
    EXPECT_EQ(vibrations(), before);
}

TEST_F(PlayerTest, TheSpeedSkillSetsTheMoveSpeedAsAShareOfThreeUnits) {
    auto& controller = *player.GetComponent<SimpleCharacterController>();
    EXPECT_FLOAT_EQ(controller.MoveSpeed(), 3.0f);
    SkillDataManager::Instance().ChooseSkill(SkillId::MOVESPEED, SkillDimension::SPEED, 1);
    // The skill's value is a percentage of the base speed of 3: a value of 110, for example, would
    // give 3 * 110 / 100 = 3.3.
    EXPECT_FLOAT_EQ(controller.MoveSpeed(),
                    SkillDataManager::Instance().GetFloat(SkillId::MOVESPEED, SkillDimension::SPEED) * 3.0f /
                        100.0f);
    EXPECT_GT(controller.MoveSpeed(), 3.0f);
}

} // namespace
} // namespace game
