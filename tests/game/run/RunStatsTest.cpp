#include "support/ArenaFixture.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "run/RunStats.h"

namespace arena {
namespace {

class RunStatsTest : public testsupport::ArenaFixture {
protected:
    RunStatsTest() { player.SetEnabled(false); }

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
    EXPECT_EQ(stats.Spawned(), (std::array<std::int64_t, 6>{2, 0, 0, 0, 0, 1}));
    EXPECT_EQ(stats.Popped(), (std::array<std::int64_t, 6>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(stats.Changes(), 5);
}

TEST_F(RunStatsTest, ThePauseWatchCountsBalloonsMovedWhilePausedAndBalloonsLeftFrozenByTheResume) {
    game::BaseBalloon& still = Spawn(0, {6.0f, 0.0f, 0.0f});
    game::BaseBalloon& pushed = Spawn(0, {-6.0f, 0.0f, 0.0f});
    Frame();
    game::MessageBus::Instance().Publish(game::GamePause{});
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

} // namespace
} // namespace arena
