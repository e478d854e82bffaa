/*
 * Plays GameFlow end to end over the arena: the starting choice, the choice a full level bar
 * opens, revival from the settlement, and a scripted set of pops checked against exact totals.
 * Pops raise the scores held by the mission and skill managers, and GameFlow answers with a view
 * that freezes the hero and the balloons until ChooseOffer or Revive closes it. The level bar
 * tests start a run and take its first offer before popping, because that choice moves the bar
 * from 10 to 20. The flow, the managers and the bus are shared instances, while the coin totals
 * belong to the fixture.
 */
#include "support/ArenaFixture.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "pickups/OCPickables.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"
#include "run/GameFlow.h"
#include "views/UIManager.h"

#include "engine/core/Errors.h"

#include <string>
#include <vector>

namespace arena {
namespace {

using game::BaseBalloon;

class GameFlowTest : public testsupport::ArenaFixture {
protected:
    GameFlowTest() {
        flow.Install(&player);
        // The subscription is keyed by this fixture, which is also the key the destructor removes
        // it by.
        game::MessageBus::Instance().Subscribe<game::CollectResource>(
            this, [this](const game::CollectResource& message, const std::string&) {
                if (message.ResourceId == 101) {
                    coins += message.Delta;
                    // Messages are counted apart from their sum, so that five messages of one coin
                    // can be told from one message of five.
                    ++coinMessages;
                }
            });
    }
    // The handler captures this fixture and the bus outlives it, so a subscription left behind
    // would write into a destroyed object.
    ~GameFlowTest() override { game::MessageBus::Instance().Unsubscribe<game::CollectResource>(this); }

    /// Pops one balloon of `unitType` away from the hero.
    void Pop(int unitType) { Spawn(unitType, {8.0f, 0.0f, 8.0f}).OnAttacked(1000000, glm::vec3(0.0f)); }

    GameFlow& flow = GameFlow::Instance();
    game::SkillDataManager& skills = game::SkillDataManager::Instance();
    game::MissionDataManager& missions = game::MissionDataManager::Instance();
    int coins = 0;
    int coinMessages = 0;
};

TEST_F(GameFlowTest, TheStartPausesWithTheStarterOffersAndTheChoiceResumes) {
    host.Step(1);
    flow.StartRun();
    EXPECT_TRUE(flow.IsLevelUpOpen());
    EXPECT_TRUE(player.IsFrozen());
    EXPECT_TRUE(game::BalloonManager::Instance().IsFrozen());
    const std::vector<game::SkillOffer> starters = {{game::SkillId::DAGGER, game::SkillDimension::AMOUNT},
                                                    {game::SkillId::SHURIKEN, game::SkillDimension::AMOUNT},
                                                    {game::SkillId::AIRFLOW, game::SkillDimension::RANGE}};
    // The order matters as well as the content: ChooseOffer takes a position in this list, so 1
    // below picks the shuriken.
    EXPECT_EQ(flow.Offers(), starters);
    // Three offers make 3 the first index past the end. The refused call leaves the view open,
    // which the next choice relies on.
    EXPECT_THROW(flow.ChooseOffer(3), engine::ArgumentOutOfRangeError);

    flow.ChooseOffer(1);
    EXPECT_FALSE(flow.IsLevelUpOpen());
    EXPECT_FALSE(player.IsFrozen());
    EXPECT_FALSE(game::BalloonManager::Instance().IsFrozen());
    EXPECT_TRUE(skills.HasSkill(game::SkillId::SHURIKEN));
    EXPECT_EQ(skills.BonusCount(), 1);
    EXPECT_THROW(flow.ChooseOffer(0), engine::InvalidOperationError) << "no view is open";
}

TEST_F(GameFlowTest, AFullLevelBarPausesAndOpensOneChoiceThatResumes) {
    host.Step(1);
    flow.StartRun();
    flow.ChooseOffer(0);
    // After the starting choice the bar needs 20: ten round balloons of 2 points each.
    for (int i = 0; i < 9; ++i) {
        Pop(0);
    }
    // Nine pops give 18 of 20. The tenth reaches exactly 20, and reaching the bar is enough to
    // open the choice.
    EXPECT_FALSE(flow.IsLevelUpOpen());
    Pop(0);
    EXPECT_TRUE(flow.IsLevelUpOpen());
    EXPECT_TRUE(player.IsFrozen());
    EXPECT_EQ(flow.Offers().size(), 3u);
    Pop(0);
    EXPECT_EQ(flow.LevelUps(), 2) << "a pop while the choice is open does not open a second one";
    flow.ChooseOffer(2);
    EXPECT_FALSE(player.IsFrozen());
    // The eleventh pop scored while the choice was open, yet the bar restarts at 0: points past
    // the full bar are not carried over.
    EXPECT_EQ(skills.LvScores().ToString(), "0");
    EXPECT_EQ(skills.BonusCount(), 2);
}

TEST_F(GameFlowTest, RevivalThroughTheSettlementButtonsKeepsAHigherBestScoreOnlyFromTheLosePanel) {
    host.Step(1);
    // A poppy's 4 stays short of the first level bar (10), whose choice would pause the hero.
    Pop(4);
    EXPECT_EQ(missions.BestScore().ToString(), "0");
    player.OnAttacked(1000, glm::vec3(0.0f));
    ASSERT_TRUE(flow.IsSettlementOpen());
    // False stands for the revival button and true for the lose panel's. This first revival is
    // free, so it works without coins.
    flow.Revive(false);
    EXPECT_FALSE(flow.IsSettlementOpen());
    EXPECT_FALSE(player.IsFrozen());
    EXPECT_EQ(player.ActorData().RemainingHealth(), player.ActorData().Health());
    EXPECT_EQ(missions.BestScore().ToString(), "0") << "the revival button keeps nothing";

    // The grace after a revival turns strikes away; once it is over the next fall costs 10 coins.
    host.Step(static_cast<int>((tunables.graceSeconds + 0.5f) * 45));
    // This is exactly the price of the second revival.
    missions.SetCoins(10);
    player.OnAttacked(1000, glm::vec3(0.0f));
    EXPECT_TRUE(flow.Revive(true));
    EXPECT_EQ(missions.BestScore().ToString(), "4");
    EXPECT_EQ(flow.Revivals(), 2);
    EXPECT_FALSE(flow.Revive(true));
    EXPECT_EQ(flow.Revivals(), 2) << "nothing to press when the view is closed";
}

// Pops a known set of balloons and walks the hero over their coins: score, missions, level and coins
// follow from the tables exactly.
TEST_F(GameFlowTest, AScriptedSetOfPopsGivesTheTablesScoreCoinsAndLevel) {
    host.Step(1);
    flow.StartRun();
    flow.ChooseOffer(0);
    // Scores 2 + 2 + 10 + 4 = 18 (round, round, unicorn, dog); coins 1 + 1 + 2 + 1.
    const glm::vec3 spot(6.0f, 0.0f, 6.0f);
    for (int kind : {0, 0, 2, 1}) {
        Spawn(kind, spot).OnAttacked(1000000, glm::vec3(0.0f));
    }
    // The total of 18 is chosen to stay under both the level bar of 20 and the mission's 30, so
    // nothing resets or pauses before the coins are picked.
    EXPECT_EQ(missions.PlayerScores().ToString(), "18");
    EXPECT_EQ(missions.CurrentMission(), 0) << "mission 0 passes at 30";
    EXPECT_EQ(missions.MissionScore().ToString(), "18");
    EXPECT_EQ(skills.LvScores().ToString(), "18");
    EXPECT_FALSE(flow.IsLevelUpOpen());

    player.SetEnabled(true);
    PlaceHero(spot);
    host.Step(90);
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(coinMessages, 5) << "one message per coin, each picked once";
    // Two more seconds on the same spot show that no coin is counted again later.
    host.Step(90);
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(game::OCPickables::Instance().OPCoin()->IdleCount(),
              game::OCPickables::Instance().OPCoin()->Count())
        << "every coin reached the hero and went back to its pool";

    // A crab more (16) fills the bar of 20 and completes mission 0; the excess is dropped.
    Spawn(5, {-6.0f, 0.0f, -6.0f}).OnAttacked(1000000, glm::vec3(0.0f));
    // 18 + 16 = 34 passes both limits, and neither the 14 over the bar nor the 4 over the mission
    // is carried on.
    EXPECT_EQ(missions.PlayerScores().ToString(), "34");
    EXPECT_EQ(missions.CurrentMission(), 1);
    EXPECT_EQ(missions.MissionScore().ToString(), "0");
    EXPECT_TRUE(flow.IsLevelUpOpen());
    // A full bar only opens the choice; the bonus is added when an offer is taken.
    EXPECT_EQ(skills.BonusCount(), 1);
    flow.ChooseOffer(0);
    EXPECT_EQ(skills.BonusCount(), 2);
}

} // namespace
} // namespace arena
