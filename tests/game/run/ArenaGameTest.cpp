#include "support/TempDataDir.h"

#include "balloons/BalloonManager.h"
#include "hero/Player.h"
#include "run/Game.h"
#include "views/SettlementView.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace game {
namespace {

/// A headless host and the arena game behind its door, stepped as the runners step it.
class ArenaGameTest : public testing::Test {
protected:
    ~ArenaGameTest() override { game->End(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            game->BeforeFrame();
            host.Frame();
            game->AfterFrame(host.Options().frameTime);
        }
    }

    testsupport::TempDataDir data;
    engine::Host host;
    const std::unique_ptr<Game> game = MakeArenaGame();
};

TEST_F(ArenaGameTest, ThePlayersCommandsAnswerTheViewsThatWaitForThem) {
    game->Start(host, {.startUp = true});
    EXPECT_TRUE(game->Offers().empty());
    EXPECT_THROW(game->ChooseOffer(0), engine::InvalidOperationError) << "no choice waits yet";
    // The loading view, then the HUD with the first choice.
    for (int frame = 0; frame < 10 * 45 && game->Offers().empty(); ++frame) {
        Step(1);
    }
    const std::vector<SkillStep> offers = game->Offers();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_FALSE(game->Pause()) << "the choice waits over the HUD";
    EXPECT_THROW(game->ChooseOffer(3), engine::ArgumentOutOfRangeError);

    game->ChooseOffer(1);
    const RunState chosen = game->State();
    ASSERT_EQ(chosen.skillPicks.size(), 1u);
    EXPECT_EQ(chosen.skillPicks[0].skill, offers[1].skill);
    EXPECT_EQ(chosen.skillPicks[0].dimension, offers[1].dimension);
    EXPECT_EQ(chosen.level, 1);
    EXPECT_EQ(chosen.levelUps, 1);
    EXPECT_TRUE(game->Offers().empty());

    EXPECT_FALSE(game->Revive(false)) << "the hero stands";
    Player& hero = *host.GetScene().FindObjectOfType<Player>();
    hero.OnAttacked(hero.ActorData().RemainingHealth(), glm::vec3(0.0f));
    EXPECT_TRUE(game->Revive(false));
    EXPECT_EQ(game->State().revivals, 1);
    EXPECT_EQ(hero.ActorData().RemainingHealth(), hero.ActorData().Health());
    // Past the grace (4 s of the shipped tunables), a second fall costs coins this run has not collected.
    Step(5 * 45);
    hero.OnAttacked(hero.ActorData().RemainingHealth(), glm::vec3(0.0f));
    EXPECT_FALSE(game->Revive(false));
    EXPECT_EQ(hero.State(), Player::PlayerState::Dead);
    EXPECT_EQ(game->State().revivals, 1);
    EXPECT_EQ(game->State().runs, 1);

    // The run ends on the lose panel's PLAY AGAIN, and a fresh one starts with the starting choice.
    auto* settlement =
        UIManager::Instance().GetOpenedWindowComponent<SettlementView>(WindowID::SettlementView);
    ASSERT_NE(settlement, nullptr);
    for (int frame = 0; frame < 9 * 45 && settlement->State() != 3; ++frame) {
        Step(1);
    }
    settlement->OnPlayAgainClick();
    EXPECT_EQ(game->State().runs, 2);
    ASSERT_EQ(game->Offers().size(), 3u);
    game->ChooseOffer(0);

    // The loading view covers the first seconds of the run; the pause waits for the HUD alone.
    bool paused = false;
    for (int frame = 0; frame < 5 * 45 && !paused; ++frame) {
        Step(1);
        paused = game->Pause();
    }
    EXPECT_TRUE(paused);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WindowID::PauseView));
}

TEST_F(ArenaGameTest, ARunKeepsItsCrowdAndCountsEachSecondUntilItEnds) {
    game->Start(host, {.crowd = 30});
    EXPECT_EQ(game->Changes(), 0);
    Step(45);
    EXPECT_EQ(BalloonManager::Instance().Count(), 30u);
    const RunState state = game->State();
    EXPECT_GE(std::accumulate(state.spawned.begin(), state.spawned.end(), std::int64_t{0}), 30);
    EXPECT_GE(game->Changes(), 30) << "every spawn is a change";
    ASSERT_EQ(state.stateHashes.size(), 1u) << "one hash for the one whole second";
    EXPECT_EQ(state.finalHash.size(), 16u);
    EXPECT_NEAR(state.survivalSeconds, 1.0, 1e-9);

    game->End();
    EXPECT_EQ(game->Changes(), 0);
    EXPECT_TRUE(game->State().stateHashes.empty());
}

} // namespace
} // namespace game
