#include "support/TempDataDir.h"

#include "app/arena/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <memory>

namespace arena {
namespace {

// The bot answers the views as a player does, with a finger on their cards and buttons: every choice
// and every revival and fresh run of an autoplay run goes through a press, from the loading screen on.
TEST(BotThroughViews, EveryChoiceAndRevivalOfARunIsAPressOnTheViews) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    ArenaOptions options;
    // Long enough for falls the coins cannot pay for, with aim assist keeping the hero alive longer:
    // seed 22's first run is one of the shortest, ending at about 250 s.
    options.seconds = 400.0;
    options.seed = 22;
    options.autoplay = true;
    const RunReport report = RunHeadless(*arenaGame, options);
    const game::RunState& game = report.game;
    ASSERT_GE(game.deaths, 2) << "the run should see both the revival and the lose panel";
    EXPECT_EQ(game.cardsPressed, static_cast<std::int64_t>(game.skillPicks.size()));
    EXPECT_LE(game.level, game.cardsPressed) << "the level is the current run's";
    EXPECT_GE(game.cardsPressed, 2);
    // Every revival and every fresh run was a press; a fall that the coins cannot pay for ends its run.
    ASSERT_GE(game.runs, 2);
    EXPECT_EQ(static_cast<std::size_t>(game.runs - 1), game.runSeconds.size());
    EXPECT_EQ(game.settlementPresses, game.revivals + game.runs - 1);
    EXPECT_GE(game.revivals + game.runs - 1, game.deaths - 1) << "only a fall at the very end may wait";
    EXPECT_GT(game.coinsOnCounter, 0);
    EXPECT_EQ(game.coinsOnCounter, game.coinsCollected) << "the HUD counter counts every coin picked at once";
    // The lose panel's button keeps the best score; it never exceeds the run's score.
    EXPECT_NE(game.bestScore, "0");
}

} // namespace
} // namespace arena
