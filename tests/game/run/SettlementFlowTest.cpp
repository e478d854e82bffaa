/*
 * Follows a run from the hero's fall to its revival or to a fresh run. A fall opens the settlement
 * view with a price, Revive pays it and resumes, and once the countdown is over the lose panel
 * also offers PlayAgain, which clears the run and opens a new starting choice. RunStats watches
 * beside the flow and gets its time from the Run helper. A revived hero shrugs off strikes for a
 * while, so a test waits out the grace before it lets the hero fall again. Two tests look at the
 * state from inside a GameResume handler, since the order of the steps can no longer be seen after
 * the call returns.
 */
#include "support/ArenaFixture.h"

#include "hero/OCBullet.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "pickups/OCPickables.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"
#include "run/GameFlow.h"
#include "run/RunStats.h"
#include "views/SettlementView.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace arena {
namespace {

using game::WindowID;

class SettlementFlowTest : public testsupport::ArenaFixture {
protected:
    SettlementFlowTest() {
        flow.Install(&player);
        host.Step(1);
    }

    // The damage is far above the hero's 350 health, so one strike is a fall, except during the
    // grace, when it is turned away.
    void Fall() { player.OnAttacked(1000000, glm::vec3(0.0f)); }
    // Call this while the settlement is open. The check is an EXPECT because ASSERT cannot be used
    // in a function that returns a value, so a missing view is reported but does not stop the
    // helper.
    game::SettlementView& View() {
        auto* view = ui.GetOpenedWindowComponent<game::SettlementView>(WindowID::SettlementView);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Steps by the engine's clock instead of a frame count and feeds the statistics after each
    // step, so they see the same frames as the game.
    void Run(float seconds) {
        // The microsecond taken off keeps rounding from adding a frame: a wait of 1/45 s is
        // exactly one step.
        const double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
        while (engine::Time::TimeSinceStart() < end) {
            host.Step(1);
            stats.AfterFrame(host.Options().frameTime);
        }
    }
    /// The lose panel after the countdown, its score counted up and its buttons live.
    void RunOutTheCountdown() {
        // The wait is built from the view's own fade and count-up times, so it follows them when
        // they change; the last 0.2 s puts it past the end.
        Run(game::SettlementView::FadeTime * 2 + 5.0f + game::SettlementView::CountUpTime + 0.2f);
    }

    GameFlow& flow = GameFlow::Instance();
    game::UIManager& ui = game::UIManager::Instance();
    game::MissionDataManager& missions = game::MissionDataManager::Instance();
    // Being a member, it is built before the constructor body runs, so it already watches the hero
    // when the flow is installed.
    RunStats stats{player};
};

TEST(RevivalPrice, FreeFirstThenRisingAndNeverPastTheLargestCount) {
    // Revivals are numbered from 0, so with one free the number 5 is the fifth paid one: 10 ×
    // 2.0736 = 20.736.
    EXPECT_EQ(SettlementFlow::PriceOf(ArenaTunables{}, 5), 21) << "built in: 10 × 1.2⁴, rounded";
    ArenaTunables rules;
    rules.revivalPriceFactor = 2.0f;
    struct Case {
        int free;
        int revival;
        std::int64_t price;
    };
    // The factor is applied once for each paid revival before this one: with one free, number 3
    // costs 10 × 2 × 2 = 40. Number 200 would need 2 to the power of 199, far past a 64-bit count,
    // and stops at the largest value instead of wrapping round.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 10}, Case{1, 2, 20}, Case{1, 3, 40}, Case{1, 5, 160},
                          Case{0, 0, 10}, Case{2, 1, 0}, Case{2, 2, 10}, Case{1, 200, INT64_MAX}}) {
        rules.freeRevivals = c.free;
        EXPECT_EQ(SettlementFlow::PriceOf(rules, c.revival), c.price)
            << c.free << " free, revival " << c.revival;
    }
    rules.freeRevivals = 1;
    rules.revivalPriceFactor = 1.5f;
    // The exact price is 22.5, so a half goes up.
    EXPECT_EQ(SettlementFlow::PriceOf(rules, 3), 23) << "10 × 1.5², rounded";
}

TEST_F(SettlementFlowTest, TheFirstRevivalIsFreeTheNextCostsCoinsAndAShortPurseEndsInTheLoseSummary) {
    // 14 coins cover the free revival and the one at 10, and the 4 left are short of the third at
    // 12.
    missions.SetCoins(14);
    Fall();
    EXPECT_EQ(View().RevivalPrice(), 0);
    EXPECT_TRUE(View()._BtnVideoRevival->Interactable());
    EXPECT_EQ(View()._PriceRevival->GetText(), "FREE");
    EXPECT_TRUE(flow.Revive(false));
    EXPECT_EQ(missions.Coins(), 14) << "the first revival of the run is free";

    // Without this wait the next fall would be turned away by the grace and no settlement would
    // open.
    Run(tunables.graceSeconds + 0.5f);
    Fall();
    EXPECT_EQ(View().RevivalPrice(), 10);
    EXPECT_EQ(View()._PriceRevival->GetText(), "10");
    EXPECT_TRUE(View()._CoinRevival->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(flow.Revive(false));
    EXPECT_EQ(missions.Coins(), 4);
    // The free revival is not counted as a paid one, though the flow's own count includes it.
    EXPECT_EQ(stats.RevivalsPaid(), 1);
    EXPECT_EQ(stats.CoinsSpent(), 10);

    Run(tunables.graceSeconds + 0.5f);
    Fall();
    game::SettlementView& view = View();
    EXPECT_EQ(view.RevivalPrice(), 12) << "the first price times 1.2";
    EXPECT_FALSE(view.CanPayRevival());
    EXPECT_FALSE(view._BtnVideoRevival->Interactable()) << "shown, but disabled";
    EXPECT_FALSE(view._BtnVideoL->Interactable()) << "the lose panel's revival has the same price";
    // Both buttons refuse a price the purse cannot meet, and a refusal changes neither the coins
    // nor the dead hero.
    EXPECT_FALSE(flow.Revive(false));
    EXPECT_FALSE(flow.Revive(true));
    EXPECT_EQ(player.State(), game::Player::PlayerState::Dead);
    EXPECT_EQ(missions.Coins(), 4);

    RunOutTheCountdown();
    EXPECT_EQ(view.State(), 3) << "the countdown ran out";
    EXPECT_TRUE(view._CGLose->Interactable());
    EXPECT_TRUE(view._BtnPlayAgain->Interactable());
    // The two refused presses are not counted.
    EXPECT_EQ(flow.Revivals(), 2);
}

// Each step of a revival happens in the order of the buttons' rules: paid, revived, best score kept,
// view closed, game resumed; the grace and the push follow the resume.
TEST_F(SettlementFlowTest, ARevivalPaysRevivesKeepsTheBestClosesAndResumesInThatOrder) {
    // A poppy's 4 stays short of the first level bar, whose choice would pause the run.
    Spawn(4, {8.0f, 0.0f, 8.0f}).OnAttacked(1000000, glm::vec3(0.0f));
    ASSERT_EQ(missions.PlayerScores().ToString(), "4");
    Fall();
    ASSERT_LE(player.ActorData().RemainingHealth(), 0);
    flow.Revive(false);
    EXPECT_EQ(player.ActorData().RemainingHealth(), player.ActorData().Health()) << "revived at full health";
    Run(tunables.graceSeconds + 0.5f);
    // Exactly the second revival's price, so the handler must see 0 coins if the payment comes
    // before the resume.
    missions.SetCoins(10);
    Fall();
    RunOutTheCountdown();
    std::vector<std::string> seen;
    // The handler runs inside Revive, at the moment the resume is published, and so records which
    // steps are already done by then.
    game::MessageBus::Instance().Subscribe<game::GameResume>(
        this, [&](const game::GameResume&, const std::string&) {
            seen.push_back("coins " + std::to_string(missions.Coins()));
            seen.push_back(player.State() == game::Player::PlayerState::Idle ? "revived" : "dead");
            seen.push_back("best " + missions.BestScore().ToString());
            seen.push_back(flow.IsSettlementOpen() ? "open" : "closed");
            seen.push_back(player.InGrace() ? "grace" : "no grace");
        });
    EXPECT_TRUE(flow.Revive(true)) << "the lose panel's button, at the same price";
    // The handler refers to this test's local list, so it must be gone before the list is.
    game::MessageBus::Instance().Unsubscribe<game::GameResume>(this);
    EXPECT_EQ(seen, (std::vector<std::string>{"coins 0", "revived", "best 4", "closed", "no grace"}));
    // The handler saw no grace, so the grace starts after the resume and within the same call.
    EXPECT_TRUE(player.InGrace());
    EXPECT_FALSE(player.IsFrozen());
}

TEST_F(SettlementFlowTest, TheRevivedHeroBlinksAndShrugsOffStrikesForItsGraceThenTakesThemAgain) {
    auto* model = player.GetTransform().Find("Model")->GetSceneObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(model, nullptr);
    Fall();
    flow.Revive(false);
    const std::int64_t full = player.ActorData().RemainingHealth();
    EXPECT_FALSE(player.IsAttackable());
    int hidden = 0;
    int shown = 0;
    // Two seconds of one strike a frame give the 90 blocked hits below. The grace must last longer
    // than that for the count to hold.
    for (int frame = 0; frame < 45 * 2; ++frame) {
        player.OnAttacked(10, glm::vec3(0.0f));
        Run(1.0f / 45.0f);
        (model->Visible() ? shown : hidden) += 1;
    }
    EXPECT_EQ(player.ActorData().RemainingHealth(), full);
    EXPECT_EQ(stats.GraceHitsBlocked(), 90);
    EXPECT_EQ(stats.HitsTaken(), 1) << "the fall alone";
    // A third of the frames each way is a loose bound that proves blinking without fixing its
    // rhythm.
    EXPECT_GT(hidden, 30);
    EXPECT_GT(shown, 30);

    // Two seconds of the grace are already used, so this runs out the rest and a little over two
    // frames more.
    Run(tunables.graceSeconds - 2.0f + 0.05f);
    EXPECT_FALSE(player.InGrace());
    EXPECT_TRUE(model->Visible()) << "the blinking ends shown";
    player.OnAttacked(10, glm::vec3(0.0f));
    EXPECT_EQ(player.ActorData().RemainingHealth(), full - 10);
}

TEST_F(SettlementFlowTest, TheRevivalShovesTheRingAwayAndKeepsItOnTheFloor) {
    // Close to a wall, so that a full push to the right would carry a balloon through it.
    PlaceHero({7.5f, 0.0f, 0.0f});
    game::BaseBalloon& near = Spawn(0, {8.5f, 0.0f, 0.0f});
    game::BaseBalloon& behind = Spawn(0, {5.5f, 0.0f, 0.0f});
    game::BaseBalloon& far = Spawn(0, {-4.0f, 0.0f, -4.0f});
    // It is 2 from the hero, as near as the one behind, so being popped is what spares it.
    game::BaseBalloon& popped = Spawn(4, {7.5f, 0.0f, 2.0f});
    popped.OnAttacked(1000000, glm::vec3(0.0f));
    Fall();
    const glm::vec3 farFrom = far.GetTransform().Position();
    flow.Revive(false);
    EXPECT_EQ(near.State(), game::BalloonState::MovingToCustom);
    EXPECT_EQ(behind.State(), game::BalloonState::MovingToCustom);
    EXPECT_NE(far.State(), game::BalloonState::MovingToCustom);
    EXPECT_NE(popped.State(), game::BalloonState::MovingToCustom) << "a popped balloon is not shoved";
    // The farthest a balloon's centre can be with its body just touching the wall's inner face.
    const float inner = tunables.halfSize - tunables.wallThickness - tunables.balloonBodyRadius;
    EXPECT_FLOAT_EQ(near.CustomPosition().x, inner) << "pushed against the wall, not over it";
    // The target is measured from the hero at 7.5 and not from the balloon at 5.5, so a shoved
    // balloon ends at the push distance whatever its start.
    EXPECT_FLOAT_EQ(behind.CustomPosition().x, 7.5f - tunables.pushDistance);
    Run(0.3f);
    // It stood 2 away before, so 2.5 shows that it has really moved and not merely been given a
    // target.
    EXPECT_GT(glm::distance(behind.GetTransform().Position(), player.GetTransform().Position()), 2.5f);
    EXPECT_LT(glm::distance(far.GetTransform().Position(), farFrom), 1.0f) << "only walking its way";
}

TEST_F(SettlementFlowTest, PlayAgainKeepsTheBestAndStartsAFreshRunWithTheSavedDataKept) {
    flow.StartRun();
    flow.ChooseOffer(1);
    Run(3.5f);
    game::OPShuriken& shurikens = game::OCBullet::Instance().OPShuriken();
    ASSERT_LT(shurikens.IdleCount(), shurikens.Count()) << "the ring of the chosen shurikens";
    // A crab's 16 stays short of the level bar (20); mission score completes mission 0 (30).
    Spawn(5, {6.0f, 0.0f, 6.0f}).OnAttacked(1000000, glm::vec3(0.0f));
    // Added straight to the mission's score: 16 + 14 = 30 completes mission 0, while the level bar
    // keeps the crab's 16 and no choice opens.
    ASSERT_TRUE(missions.AddScores(game::BigNumber(14, 0)));
    ASSERT_EQ(missions.PlayerScores().ToString(), "30");
    ASSERT_EQ(missions.CurrentMission(), 1);
    // Lower than the 30 just scored, so PlayAgain has to raise it and not merely leave it.
    missions.SetBestScore(game::BigNumber(12, 0));
    missions.SetCoins(7);
    Fall();
    // This uses up the free revival, which gives the price of 0 at the end of the test its
    // meaning.
    flow.Revive(false);
    Run(tunables.graceSeconds + 0.5f);
    // A living balloon for PlayAgain to clear, so the handler's count of 0 is not true by chance.
    Spawn(1, {-8.0f, 0.0f, 8.0f});
    Fall();
    RunOutTheCountdown();
    auto* coins = game::OCPickables::Instance().OPCoin();
    ASSERT_LT(coins->IdleCount(), coins->Count()) << "the crab's coin lies on the floor";

    std::vector<std::string> seen;
    game::MessageBus::Instance().Subscribe<game::GameResume>(
        this, [&](const game::GameResume&, const std::string&) {
            seen.push_back(std::to_string(game::BalloonManager::Instance().Count()) + " balloons");
            seen.push_back(flow.IsSettlementOpen() ? "open" : "closed");
        });
    EXPECT_TRUE(flow.PlayAgain());
    game::MessageBus::Instance().Unsubscribe<game::GameResume>(this);
    // The old balloons are gone and the view is closed before the resume; the balloons counted
    // further down are the new run's, spawned after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 balloons", "closed"}));
    EXPECT_EQ(missions.BestScore().ToString(), "30") << "kept, and saved";
    EXPECT_EQ(missions.PlayerScores().ToString(), "0");
    EXPECT_EQ(missions.MissionScore().ToString(), "0");
    EXPECT_EQ(missions.CurrentMission(), 0);
    // The coins go with the run, unlike the best score: the 7 set above are not carried over.
    EXPECT_EQ(missions.Coins(), 0);
    game::SkillDataManager& skills = game::SkillDataManager::Instance();
    EXPECT_EQ(skills.BonusCount(), 0);
    EXPECT_FALSE(skills.HasSkill(game::SkillId::SHURIKEN));
    EXPECT_EQ(skills.LvScores().ToString(), "0");
    EXPECT_EQ(shurikens.IdleCount(), shurikens.Count());
    EXPECT_EQ(coins->IdleCount(), coins->Count());
    EXPECT_EQ(player.GetTransform().Position(), tunables.heroStart);
    EXPECT_EQ(player.ActorData().RemainingHealth(), 350);
    EXPECT_EQ(player.State(), game::Player::PlayerState::Idle);
    EXPECT_GT(game::BalloonManager::Instance().Count(), 0u) << "the first mission's waves";
    EXPECT_TRUE(flow.IsLevelUpOpen()) << "the starting choice";
    EXPECT_TRUE(player.IsFrozen());
    const std::vector<game::SkillOffer> starters = {{game::SkillId::DAGGER, game::SkillDimension::AMOUNT},
                                                    {game::SkillId::SHURIKEN, game::SkillDimension::AMOUNT},
                                                    {game::SkillId::AIRFLOW, game::SkillDimension::RANGE}};
    EXPECT_EQ(flow.Offers(), starters);
    EXPECT_EQ(stats.Runs(), 2);
    // Runs counts the one that has just begun, while the list of lengths holds finished runs, so
    // it has one entry for two runs.
    ASSERT_EQ(stats.RunSeconds().size(), 1u);
    // The fixed waits alone give 3.5 + 0.5 + 5.2 = 9.2 seconds, before the fades, the count-up and
    // the grace.
    EXPECT_GT(stats.RunSeconds()[0], 9.0);

    // The starting choice is taken first, so that the hero is no longer frozen when it falls.
    flow.ChooseOffer(0);
    Fall();
    EXPECT_EQ(View().RevivalPrice(), 0) << "a fresh run's first revival is free again";
    // The countdown has not run out after this fall, so the lose panel is not up yet and the press
    // is refused.
    EXPECT_FALSE(flow.PlayAgain()) << "PLAY AGAIN is on the lose panel alone";
}

} // namespace
} // namespace arena
