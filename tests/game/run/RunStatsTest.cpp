/*
 * Checks what RunStats records about a run: spawns and pops by balloon kind, deaths, revivals,
 * balloons that break a pause, and a sample of the arena each ten seconds. Events reach it as they
 * happen, while its clock is fed by AfterFrame, so a frame here is a host step followed by
 * AfterFrame with the same frame time.
 */
#include "support/ArenaFixture.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "run/GameFlow.h"
#include "run/RunStats.h"

namespace arena {
namespace {

class RunStatsTest : public testsupport::ArenaFixture {
protected:
    RunStatsTest() { player.SetEnabled(false); }

    // The step comes first so that what happens in it is stamped with the end of that frame.
    void Frame() {
        host.Step(1);
        stats.AfterFrame(1.0 / 45.0);
    }

    RunStats stats{player};
};

TEST_F(RunStatsTest, SpawnsAndPopsAreCountedUnderTheirOwnKind) {
    // Two round balloons and a crab come; one round balloon and the crab pop.
    game::BaseBalloon& round = Spawn(0, {6.0f, 0.0f, 0.0f});
    Spawn(0, {-6.0f, 0.0f, 0.0f});
    game::BaseBalloon& crab = Spawn(5, {0.0f, 0.0f, 6.0f});
    round.OnAttacked(1000000, glm::vec3(0.0f));
    crab.OnAttacked(1000000, glm::vec3(0.0f));
    Frame();
    // The index is the kind given to Spawn: 0 for the round balloons, 5 for the crab.
    EXPECT_EQ(stats.Spawned(), (std::array<std::int64_t, 6>{2, 0, 0, 0, 0, 1}));
    EXPECT_EQ(stats.Popped(), (std::array<std::int64_t, 6>{1, 0, 0, 0, 0, 1}));
    // Three spawns and two pops.
    EXPECT_EQ(stats.Changes(), 5);
}

TEST_F(RunStatsTest, ADeathARevivalAndARunsEndAreChangesSoTheirFramesAreNotSteady) {
    SettlementFlow& settlement = GameFlow::Instance().Settlement();
    // The events are raised by hand and the hero is not really struck, so each one accounts for
    // exactly one change.
    player.OnDied.Invoke();
    EXPECT_EQ(stats.Changes(), 1);
    settlement.OnRevived.Invoke(0);
    EXPECT_EQ(stats.Changes(), 2);
    settlement.OnRunEnded.Invoke();
    EXPECT_EQ(stats.Changes(), 3);
}

TEST_F(RunStatsTest, ThePauseWatchCountsBalloonsMovedWhilePausedAndBalloonsLeftFrozenByTheResume) {
    game::BaseBalloon& still = Spawn(0, {6.0f, 0.0f, 0.0f});
    game::BaseBalloon& pushed = Spawn(0, {-6.0f, 0.0f, 0.0f});
    Frame();
    game::MessageBus::Instance().Publish(game::GamePause{});
    // Two frames without a move show that the pause itself is not taken for movement.
    Frame();
    Frame();
    EXPECT_EQ(stats.MovesWhilePaused(), 0);
    for (int frame = 0; frame < 3; ++frame) {
        pushed.GetTransform().SetPosition(pushed.GetTransform().Position() + glm::vec3(0.1f, 0.0f, 0.0f));
        Frame();
    }
    EXPECT_EQ(stats.MovesWhilePaused(), 3) << "one balloon, three frames";

    game::MessageBus::Instance().Publish(game::GameResume{});
    Frame();
    EXPECT_EQ(stats.FrozenAfterResume(), 0);
    Frame();
    EXPECT_EQ(stats.MovesWhilePaused(), 3) << "moves while the game runs are not counted";

    game::MessageBus::Instance().Publish(game::GamePause{});
    Frame();
    still._PrevState = game::BalloonState::Frozen; // a resume that brings back `Frozen`
    game::MessageBus::Instance().Publish(game::GameResume{});
    Frame();
    Frame();
    EXPECT_EQ(stats.FrozenAfterResume(), 1) << "counted once, at its resume";
}

TEST_F(RunStatsTest, EventsAreTimedAtTheEndOfTheirFrameAndTheRunIsSampledEveryTenSeconds) {
    constexpr double Frame1 = 1.0 / 45.0;
    // An empty first frame puts the events into the second one, so the expected 2/45 s tells the
    // end of their frame from its start at 1/45 s.
    Frame();
    Spawn(3, {6.0f, 0.0f, 0.0f});
    Spawn(3, {-6.0f, 0.0f, 0.0f});
    Spawn(0, {0.0f, 0.0f, 6.0f}).OnAttacked(1000000, glm::vec3(0.0f));
    player.OnDied.Invoke();
    Frame();
    EXPECT_NEAR(stats.FirstSpawnSeconds()[3], 2 * Frame1, 1e-9);
    EXPECT_NEAR(stats.FirstSpawnSeconds()[0], 2 * Frame1, 1e-9);
    // A kind that has not come yet keeps -1, since 0 could be read as a time.
    EXPECT_EQ(stats.FirstSpawnSeconds()[1], -1.0) << "no dog came";
    ASSERT_EQ(stats.DeathSeconds().size(), 1u);
    EXPECT_NEAR(stats.DeathSeconds()[0], 2 * Frame1, 1e-9);
    EXPECT_TRUE(stats.Series().empty());

    // 450 frames of 1/45 s gather a hair under 10 s: the sample still comes at the 450th.
    for (int frame = 2; frame < 449; ++frame) {
        Frame();
    }
    // Two frames before the loop and 447 in it make 449, one short of the sample.
    EXPECT_TRUE(stats.Series().empty());
    Frame();
    ASSERT_EQ(stats.Series().size(), 1u);
    const game::RunSample& sample = stats.Series()[0];
    // The sample carries the round ten seconds, not the slightly smaller sum of the frame times,
    // hence the exact comparison.
    EXPECT_EQ(sample.seconds, 10.0);
    EXPECT_EQ(sample.balloons[3], 2);
    EXPECT_EQ(sample.balloons[0], stats.Spawned()[0] - stats.Popped()[0]) << "the popped one is not alive";
    // OnDied was raised above without harming the hero, so the sample's flag comes from the hero's
    // real state and not from the recorded death.
    EXPECT_TRUE(sample.alive);
    EXPECT_EQ(sample.health, player.ActorData().RemainingHealth());
    EXPECT_EQ(sample.run, 1);
    for (int frame = 0; frame < 450; ++frame) {
        Frame();
    }
    EXPECT_EQ(stats.Series().size(), 2u);
}

} // namespace
} // namespace arena
