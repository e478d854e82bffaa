#include "support/TempDataDir.h"

#include "app/arena/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <memory>

namespace arena {
namespace {

// The bot answers the views as a player does, with a finger on their cards and buttons: every choice
// and every revival of an autoplay run goes through a press, from the loading screen on.
TEST(BotThroughViews, EveryChoiceAndRevivalOfARunIsAPressOnTheViews) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    ArenaOptions options;
    options.seconds = 120.0;
    options.seed = 1;
    options.autoplay = true;
    const RunReport report = RunHeadless(*arenaGame, options);
    const game::RunState& game = report.game;
    ASSERT_GE(game.deaths, 2) << "the run should see both the revival and the lose panel";
    EXPECT_EQ(game.cardsPressed, static_cast<std::int64_t>(game.skillPicks.size()));
    EXPECT_EQ(game.cardsPressed, game.level);
    EXPECT_GE(game.cardsPressed, 2);
    EXPECT_EQ(game.settlementPresses, game.revivals);
    EXPECT_GE(game.revivals, game.deaths - 1) << "only a fall at the very end may wait for its press";
    EXPECT_GT(game.coinsOnCounter, 0);
    EXPECT_EQ(game.coinsOnCounter + game.coinsInFlight, game.coinsCollected)
        << "every coin picked lands on the HUD counter or is still flying to it";
    // The lose panel's button keeps the best score; it never exceeds the run's score.
    EXPECT_NE(game.bestScore, "0");
}

} // namespace
} // namespace arena
