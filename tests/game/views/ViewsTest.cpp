/*
 * Runs the game's own windows, built by their real prefabs, through the course of a session:
 * start-up, loading, the home screen with its coins and bars, the skill choice, and the settlement
 * with its revival offer. Tests open a window through the manager, feed it by publishing messages
 * or changing the data managers, let time pass with `Run`, and read the labels, bars and states on
 * the view. The data managers are shared by the views and the tests, so a score or skill set
 * before opening decides what a window shows. Pausing and resuming are followed through the
 * `events` list.
 */
#include "support/ViewTestBase.h"

#include "data/AutoCsvReaderManager.h"
#include "data/CommonDataCollection.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/ResourcePool.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "run/GameManager.h"
#include "views/CombatFeedback.h"
#include "views/FloatingText.h"
#include "views/HomeView.h"
#include "views/LevelUpView.h"
#include "views/LoadingView.h"
#include "views/SettlementView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/ViewPrefabs.h"
#include "views/WindowID.h"

#include "engine/assets/Prefabs.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/SocialSdk.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

// Adds nothing of its own: `ui`, `manager`, `events`, `Run` and `Opened` come from the base.
class ViewsTest : public ViewTestBase {};

TEST_F(ViewsTest, StartUpSetsTheHostUpAndOpensLoadingThenHomeAndTheFirstChoice) {
    // Adding the component is all it takes to boot; the frame rate and the sleep setting are in
    // place before the first frame.
    ui.host.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(engine::Application::TargetFrameRate(), GameManager::TargetFrameRate);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
    ui.host.Step(1);
    EXPECT_TRUE(manager.IsOpenAtLayer(WindowID::LoadingView, UILayer::UI_TOP));
    EXPECT_FALSE(manager.IsOpen(WindowID::HomeView));
    EXPECT_EQ(engine::SocialSdk::Activations(), 1);
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::Portrait);
    // First launch: the profile is set up.
    EXPECT_FALSE(CommonDataCollection::IsNewUser());
    EXPECT_EQ(CommonDataCollection::InstallVersion(), engine::Application::Version());
    // The loading screen alone pauses nothing. The one "pause" further down arrives once the home
    // view opens behind it.
    EXPECT_TRUE(events.empty());

    // Home and the first skill choice open while the loading screen still covers them on the top
    // layer, so the player does not see them appear.
    Run(0.25f);
    EXPECT_TRUE(manager.IsOpenAtLayer(WindowID::HomeView, UILayer::OVERLAY));
    EXPECT_TRUE(manager.IsOpenAtLayer(WindowID::LevelUpView, UILayer::OVERLAY_UPPER));
    EXPECT_EQ(events, std::vector<std::string>{"pause"});
    EXPECT_TRUE(manager.IsOpen(WindowID::LoadingView));

    // Together with the 0.25 s above this makes 3.15 s, just past the bar. The window is then
    // destroyed, not merely hidden, hence the check on loaded instead of open.
    Run(2.9f);
    EXPECT_FALSE(manager.IsWindowLoaded(WindowID::LoadingView)) << "destroyed after its 3 s bar";
    EXPECT_TRUE(manager.IsOpen(WindowID::HomeView));
}

TEST_F(ViewsTest, LoadingBarFollowsScaledTimeAndLeavesAKnownPlayerAlone) {
    // Marks the player as known. The level 7 must then survive the loading screen, and no install
    // version may be written, since that belongs to the first launch.
    CommonDataCollection::SetIsNewUser(false);
    CommonDataCollection::SetGameLv(7);
    manager.OpenWindow(WindowID::LoadingView, UILayer::UI_TOP);
    // Half of the 3 s bar, so the fill should be near 0.5; the tolerance leaves room for whole
    // frames.
    Run(1.5f);
    LoadingView& view = Opened<LoadingView>(WindowID::LoadingView);
    EXPECT_NEAR(view._PB->FillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(CommonDataCollection::GameLv(), 7);
    EXPECT_FALSE(CommonDataCollection::InstallVersion().has_value());
}

TEST_F(ViewsTest, BackgroundAndQuitStoreTheOfflineMomentComingBackDoesNot) {
    ui.host.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
    ui.host.Step(1);
    // 5, and 6 further down, are markers far below a real timestamp, so a read shows at once
    // whether the moment was stored again.
    CommonDataCollection::SetOfflineTimestamp(5);
    ui.host.SetApplicationPaused(false);
    EXPECT_EQ(CommonDataCollection::OfflineTimestamp(), 5) << "coming back stores nothing";
    ui.host.SetApplicationPaused(true);
    const std::int64_t left = CommonDataCollection::OfflineTimestamp();
    EXPECT_GT(left, 1'700'000'000);
    CommonDataCollection::SetOfflineTimestamp(6);
    ui.host.SetApplicationPaused(false);
    EXPECT_EQ(CommonDataCollection::OfflineTimestamp(), 6);
    ui.host.Quit();
    // Not strictly greater: the clock may show the same value as at the earlier pause. The marker
    // 6 is far below `left`, so the check still proves a new write.
    EXPECT_GE(CommonDataCollection::OfflineTimestamp(), left) << "quitting overwrites it";
}

TEST_F(ViewsTest, HomeViewCountsCoinsWithOnePunchAndRefreshesBars) {
    manager.OpenWindow(WindowID::HomeView, UILayer::OVERLAY);
    HomeView& home = Opened<HomeView>(WindowID::HomeView);
    EXPECT_EQ(events, std::vector<std::string>{"pause"});
    // All five arrive with no frame between them, as when the hero sweeps up a group of coins.
    for (int i = 0; i < 5; ++i) {
        MessageBus::Instance().Publish(CollectResource{101, 1, {}});
    }
    EXPECT_EQ(MissionDataManager::Instance().Coins(), 5);
    EXPECT_EQ(home._CoinsNum->GetText(), "5");
    EXPECT_TRUE(home.IsPunching());
    // Another resource id: its 9 must not reach the coins, which stay at 5.
    MessageBus::Instance().Publish(CollectResource{102, 9, {}});
    EXPECT_EQ(MissionDataManager::Instance().Coins(), 5);
    Run(0.3f);
    EXPECT_FALSE(home.IsPunching());

    // The level bar follows the score as it is added, without a frame step in between; 5 points
    // fill half of it here.
    SkillDataManager::Instance().AddScores(BigNumber(5, 0), true);
    EXPECT_NEAR(home._PBLevel->FillAmount(), 0.5f, 1e-4f);
    EXPECT_EQ(home._PBLevel->_Label->GetText(), "LVL 0");
    EXPECT_EQ(home._PBWaves->_Label->GetText(), "WAVE 1");
}

// Coins count on the label the moment they are picked, while their pictures still fly to it; a batch in
// one frame punches the icon once for 0.15 s, and the count is whole digits past a float's exact range.
TEST_F(ViewsTest, HomeViewCountsCoinsAtOnceInPlainDigitsWithOnePunchPerBatch) {
    manager.OpenWindow(WindowID::HomeView, UILayer::OVERLAY);
    HomeView& home = Opened<HomeView>(WindowID::HomeView);
    // The flight starts where this camera sees the coin, so the camera must be set before the
    // coins are published.
    engine::Camera& camera = ui.host.GetScene().CreateObject("ArenaCamera").AddComponent<engine::Camera>();
    home.SetArenaCamera(&camera);
    ui.host.Step(1);
    for (int i = 0; i < 5; ++i) {
        MessageBus::Instance().Publish(CollectResource{101, 1, {0.0f, 0.0f, 8.0f}});
    }
    ASSERT_TRUE(home._CoinsFlight->IsPlaying()) << "the coins fly from where the camera shows them";
    EXPECT_EQ(home._CoinsNum->GetText(), "5") << "counted before the flight lands";
    // In flight and already counted at once: the pictures are decoration, and the total must not
    // be added a second time when they land.
    EXPECT_EQ(home.CoinsInFlight(), 5);
    EXPECT_EQ(home.CoinPunches(), 1);
    // 0.12 s is inside the 0.15 s punch; the next 0.1 s brings it to 0.22 s, past the end.
    Run(0.12f);
    EXPECT_TRUE(home.IsPunching()) << "the punch lasts 0.15 s";
    Run(0.1f);
    EXPECT_FALSE(home.IsPunching());

    // 5 + 1229 = 1234, a number with four digits, so a thousands separator would show.
    MessageBus::Instance().Publish(CollectResource{101, 1229, {0.0f, 0.0f, 8.0f}});
    EXPECT_EQ(home._CoinsNum->GetText(), "1234") << "no grouping";
    // Brings the total to 16777217, which is 2^24 + 1 and the first whole number a float cannot
    // hold. A count that went through a float would read 16777216.
    MessageBus::Instance().Publish(CollectResource{101, 16777217 - 1234, {0.0f, 0.0f, 8.0f}});
    EXPECT_EQ(home._CoinsNum->GetText(), "16777217");
    Run(3.0f);
    EXPECT_EQ(home.CoinsInFlight(), 0);
    EXPECT_EQ(home._CoinsNum->GetText(), "16777217") << "landing adds nothing";
    // The first punch belongs to the five coins, the second to the two messages published above
    // without a frame between them.
    EXPECT_EQ(home.CoinPunches(), 2) << "one punch per batch, none on landing";
}

// The bar is the run's wave: its mission, numbered from 1, filled by the mission score towards the next
// (missions 0, 1 and 2 pass at 30, 60 and 75 points). The score that completes a wave shows it full; the
// next one shows the new wave.
TEST_F(ViewsTest, TheWaveBarCountsTheRunsWavesFromOneOverTheFirstThree) {
    manager.OpenWindow(WindowID::HomeView, UILayer::OVERLAY);
    HomeView& home = Opened<HomeView>(WindowID::HomeView);
    MissionDataManager& missions = MissionDataManager::Instance();
    // Scores are increments, and each mission counts from zero. 15 of 30 gives 0.5, another 15
    // fills wave 1; then 3 of 60 gives 0.05 and 57 more fill wave 2; then 15 of 75 gives 0.2.
    const struct {
        int score;
        const char* label;
        float fill;
    } steps[] = {{0, "WAVE 1", 0.0f},  {15, "WAVE 1", 0.5f}, {15, "WAVE 1", 1.0f},
                 {3, "WAVE 2", 0.05f}, {57, "WAVE 2", 1.0f}, {15, "WAVE 3", 0.2f}};
    for (const auto& step : steps) {
        // The first row adds nothing, so it checks the bar as the view shows it on opening.
        if (step.score > 0) {
            missions.AddScores(BigNumber(step.score, 0));
        }
        EXPECT_EQ(home._PBWaves->_Label->GetText(), step.label) << step.score;
        EXPECT_NEAR(home._PBWaves->FillAmount(), step.fill, 1e-4f) << step.label;
    }
}

TEST_F(ViewsTest, FirstChoiceShowsTheStartersAndAChoiceResumes) {
    // No skill has been chosen yet, which is what makes the view open as the starting choice,
    // without level and crown.
    manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
    LevelUpView& view = Opened<LevelUpView>(WindowID::LevelUpView);
    EXPECT_EQ(view._Header->GetText(), "CHOOSE STARTING SKILL");
    EXPECT_FALSE(view._PlayerLv->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(view._Crown->GetSceneObject().ActiveSelf());
    // Pairs of skill id and dimension, in card order; the index of a card is also the index of its
    // offer.
    const std::vector<SkillOffer> starters{{1006, 106}, {1007, 106}, {1008, 105}};
    EXPECT_EQ(view.Offers(), starters);
    SkillItem& first = *view._SkillItems[0];
    EXPECT_EQ(first._Name->GetText(), "Daggers");
    EXPECT_EQ(first._LvTxt->GetText(), "LVL 0");
    EXPECT_NE(first._Desc->GetText().find('1'), std::string::npos) << first._Desc->GetText();
    EXPECT_EQ(view.EntranceSounds(), 1);

    // `OnSkillItemClick` returns the handler for a card, and the second pair of parentheses runs
    // it. Index 1 is the offer {1007, 106}, whose level goes from 0 to 1.
    view.OnSkillItemClick(1)();
    EXPECT_EQ(SkillDataManager::Instance().BonusCount(), 1);
    EXPECT_EQ(SkillDataManager::Instance().GetDimenLv(1007, 106), 1);
    EXPECT_FALSE(manager.IsOpen(WindowID::LevelUpView));
    EXPECT_EQ(events, std::vector<std::string>{"resume"});

    Run(2.0f);
    // The choice above was stored, so the same view now opens as a level-up. The level it shows is
    // the number of choices made so far.
    manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
    EXPECT_EQ(view._Header->GetText(), "LEVEL UP!");
    EXPECT_EQ(view._PlayerLv->GetText(), "LVL 1");
    EXPECT_TRUE(view._Crown->GetSceneObject().ActiveSelf());
}

// On a level-up the crown and the hero's level sit between the banner and the first card, clear of both.
TEST_F(ViewsTest, TheLevelAndCrownSitBetweenTheBannerAndTheFirstCard) {
    // One choice made beforehand turns the opening into a level-up; without it the level and crown
    // under test would be hidden.
    SkillDataManager::Instance().ChooseSkill(1006, 106, 1);
    manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
    LevelUpView& view = Opened<LevelUpView>(WindowID::LevelUpView);
    // Lets the entrance finish. The cards start scaled down, so their corners measured earlier
    // would not be the final ones.
    Run(1.5f);
    struct Span {
        float bottom;
        float top;
    };
    const auto span = [](const engine::Component& part) {
        glm::vec2 corners[4];
        // Corners in canvas space make parts under different parents comparable. Index 0 is a
        // lower corner and index 2 an upper one, with y growing upwards.
        part.GetSceneObject().GetComponent<engine::RectTransform>()->CanvasCorners(corners);
        return Span{corners[0].y, corners[2].y};
    };
    // The banner's image sits on the header text's parent, so the whole banner is measured and not
    // just its text.
    const Span banner =
        span(*view._Header->GetTransform().Parent()->GetSceneObject().GetComponent<engine::UiImage>());
    const Span card = span(*view._SkillItems[0]);
    for (const engine::Component* part : {static_cast<const engine::Component*>(view._PlayerLv.Get()),
                                          static_cast<const engine::Component*>(view._Crown.Get())}) {
        const Span at = span(*part);
        EXPECT_GE(at.bottom, card.top) << part->GetSceneObject().Name() << " over the first card";
        EXPECT_LE(at.top, banner.bottom) << part->GetSceneObject().Name() << " under the banner";
    }
}

// The HUD's damage and score numbers are drawn under a level-up's dimmed backdrop, not over it.
TEST_F(ViewsTest, FloatingNumbersDrawUnderTheLevelUpsDim) {
    manager.OpenWindow(WindowID::HomeView, UILayer::OVERLAY);
    HomeView& home = Opened<HomeView>(WindowID::HomeView);
    // The test does not open this window itself: with no skill chosen yet, opening the home view
    // has already brought up the first choice.
    LevelUpView& view = Opened<LevelUpView>(WindowID::LevelUpView);
    ui.host.Step(1);
    // Compares the canvases the parts draw on. The lower sorting order is drawn first and ends up
    // underneath.
    const auto order = [](const engine::Component& part) {
        return part.GetSceneObject().GetComponent<engine::RectTransform>()->GetCanvas()->SortingOrder();
    };
    EXPECT_LT(order(*home._CombatFeedback->_DamageText), order(view));
    EXPECT_LT(order(*home._CombatFeedback->_ScoreText), order(view));
}

// Each card shows the picture its skill effect names, through the resource pool's atlas; the cards carry
// no tag pill and no foot note repeating the description's step.
TEST_F(ViewsTest, CardsShowTheirEffectsPictureAndNoTagOrFootNote) {
    // Goes through the whole effect table, because the openings below show only the effects that
    // happen to be offered.
    for (const auto& [key, effect] : AutoCsvReaderManager::Instance().SkillEffectsCSVAutoModelDic()) {
        EXPECT_NE(ResourcePool::Instance().GetSpriteItem(effect.sprite), nullptr) << key;
    }
    SkillDataManager::Instance().ChooseSkill(1006, 106, 1);
    for (int opening = 0; opening < 4; ++opening) {
        manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
        LevelUpView& view = Opened<LevelUpView>(WindowID::LevelUpView);
        for (std::size_t i = 0; i < view.Offers().size(); ++i) {
            const SkillItem& card = *view._SkillItems[i];
            const auto [id, dim] = view.Offers()[i];
            // The table is keyed by skill id and dimension joined with an underscore, such as
            // "1006_106".
            const std::string key = std::to_string(id) + "_" + std::to_string(dim);
            const auto& effect = AutoCsvReaderManager::Instance().SkillEffectsCSVAutoModelDic().at(key);
            const std::shared_ptr<engine::Sprite> picture =
                ResourcePool::Instance().GetSpriteItem(effect.sprite);
            // Must stop the test on null: a card without a picture would otherwise equal a missing
            // one, and the comparison below would pass.
            ASSERT_NE(picture, nullptr) << key << " names a picture the atlas holds";
            EXPECT_EQ(card._Sprite->GetSprite(), picture) << key;
            EXPECT_FALSE(card._FootTag) << key;
            EXPECT_FALSE(card._FootNote) << key;
        }
        manager.CloseWindow(WindowID::LevelUpView, false);
    }
}

// More cards than offers: a card without an offer of its own index is hidden, and shows again when a
// later opening offers enough.
TEST_F(ViewsTest, ACardWithoutAnOfferIsHidden) {
    // Opened and closed once just to get hold of the instance. Closing with `false` keeps it, so
    // the card added below is still there at the next opening.
    manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
    LevelUpView& view = Opened<LevelUpView>(WindowID::LevelUpView);
    manager.CloseWindow(WindowID::LevelUpView, false);
    engine::SceneObject& third = view._SkillItems[2]->GetSceneObject();
    // A copy of the third card becomes the fourth, index 3, while the offers end at index 2.
    engine::SceneObject& extra = ui.host.GetScene().Instantiate(third, third.GetTransform().Parent());
    view._SkillItems.emplace_back(extra.GetComponent<SkillItem>());
    manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
    ASSERT_EQ(view.Offers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(view._SkillItems[static_cast<std::size_t>(i)]->GetSceneObject().ActiveSelf()) << i;
    }
    EXPECT_FALSE(extra.ActiveSelf());
}

TEST_F(ViewsTest, EveryLevelUpPlaysItsSoundPopsItsCardsInAndReadsTheLevelsSoFar) {
    SkillDataManager& skills = SkillDataManager::Instance();
    int raisedCards = 0;
    // One choice is made per opening, so at opening n the hero has n - 1 of them: "LVL 1" at the
    // second, "LVL 5" at the sixth.
    for (int opening = 1; opening <= 6; ++opening) {
        SCOPED_TRACE(opening);
        manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
        LevelUpView& view = Opened<LevelUpView>(WindowID::LevelUpView);
        EXPECT_EQ(view.EntranceSounds(), opening);
        // The first opening is the starting choice, where the level label is hidden.
        if (opening > 1) {
            EXPECT_EQ(view._PlayerLv->GetText(), "LVL " + std::to_string(opening - 1));
        }
        for (std::size_t i = 0; i < view.Offers().size(); ++i) {
            const SkillItem& card = *view._SkillItems[i];
            const int level = skills.GetDimenLv(view.Offers()[i].first, view.Offers()[i].second);
            raisedCards += level > 0 ? 1 : 0;
            EXPECT_EQ(card._LvTxt->GetText(), "LVL " + std::to_string(level)) << i;
            // Read before a frame has passed, so the card is still near the small end of its
            // entrance; after the 1.5 s below it has reached full size.
            EXPECT_LT(card._Sub->LocalScale().x, 0.5f) << "card " << i << " pops in";
        }
        Run(1.5f);
        EXPECT_NEAR(view._SkillItems[0]->_Sub->LocalScale().x, 1.0f, 1e-3f);
        // Choosing the first card raises its skill and closes the window, which prepares the next
        // round.
        view.OnSkillItemClick(0)();
        Run(0.5f);
    }
    // Makes sure that the level check above met something other than "LVL 0" at least once.
    EXPECT_GT(raisedCards, 0) << "no card offered a skill already raised";
}

TEST_F(ViewsTest, SettlementCountdownTurnsIntoLosePanelAndLoseKeepsOnlyAHigherBest) {
    MissionDataManager& missions = MissionDataManager::Instance();
    // 40 points against a best of 100, so this run must leave the best score alone.
    missions.AddScores(BigNumber(40, 0));
    missions.SetBestScore(BigNumber(100, 0));
    manager.ShowSettlement(1);
    SettlementView& view = Opened<SettlementView>(WindowID::SettlementView);
    EXPECT_EQ(view.State(), 1);
    // The fade and the countdown make 5.5 s. At 5.4 s the revival panel still stands; 0.2 s later,
    // at 5.6 s, the lose panel has taken over.
    Run(5.4f);
    EXPECT_EQ(view.State(), 1) << "0.5 s fade plus 5 s countdown";
    Run(0.2f);
    EXPECT_EQ(view.State(), 3);
    // Stops partway through the count-up. The lose panel began at a moment inside the last 0.2 s,
    // so the exact ratio is not known here and is read from the view instead.
    Run(SettlementView::FadeTime + SettlementView::CountUpTime * 0.37f);
    const float ratio = view.CountUpRatio();
    ASSERT_GT(ratio, 0.0f);
    ASSERT_LT(ratio, 1.0f);
    EXPECT_EQ(view._NewScoreL->GetText(), (missions.PlayerScores() * static_cast<double>(ratio)).ToString())
        << "midway the score times the ratio, unrounded";
    Run(2.6f);
    EXPECT_EQ(view._NewScoreL->GetText(), missions.PlayerScores().ToString());
    EXPECT_EQ(view._BestScoreL->GetText(), "100");
    // Pressed twice as by an impatient player; the single "resume" below shows that the second
    // press had no effect.
    view.OnLoseVideoClick();
    view.OnLoseVideoClick();
    EXPECT_EQ(missions.BestScore().ToString(), "100") << "a lower score keeps the best";
    EXPECT_FALSE(manager.IsOpen(WindowID::SettlementView));
    EXPECT_EQ(events, std::vector<std::string>{"resume"});
}

TEST_F(ViewsTest, RevivalPressClosesAtOnceAndTheCountdownEndDoesNothingLater) {
    MissionDataManager& missions = MissionDataManager::Instance();
    missions.AddScores(BigNumber(40, 0));
    manager.ShowSettlement(1);
    SettlementView& view = Opened<SettlementView>(WindowID::SettlementView);
    // Past the 0.5 s fade and well inside the countdown.
    Run(1.0f);
    view.OnRevivalVideoClick();
    EXPECT_FALSE(manager.IsOpen(WindowID::SettlementView));
    // Reaches 7 s after the opening, beyond the 5.5 s at which the countdown ends. The closed view
    // must neither change to the lose panel nor open again.
    Run(6.0f);
    EXPECT_EQ(view.State(), 1);
    EXPECT_FALSE(manager.IsOpen(WindowID::SettlementView));
    EXPECT_EQ(missions.BestScore().ToString(), "0") << "the revival keeps no best score";

    // Reused: starts clean, and the lose button now keeps the higher score.
    manager.ShowSettlement(3);
    // The press in the first opening must not leave the reused view locked, or its buttons would
    // be dead here.
    EXPECT_FALSE(view.IsLocked());
    EXPECT_EQ(view.State(), 3);
    Run(2.6f);
    view.OnLoseVideoClick();
    // The stored best was 0, so 40 replaces it.
    EXPECT_EQ(missions.BestScore().ToString(), "40");
    EXPECT_EQ(events, (std::vector<std::string>{"resume", "resume"}));
}

// The countdown of an opening goes on after its revival; a fall soon after must get its own full 5 s.
TEST_F(ViewsTest, AnEarlierCountdownDoesNotCutTheNextRevivalShort) {
    // Counted from this opening, its countdown would end at 5.5 s. The revival comes at 1 s and
    // the second opening at 2 s, so the second one ends at 7.5 s.
    manager.ShowSettlement(1);
    SettlementView& view = Opened<SettlementView>(WindowID::SettlementView);
    Run(1.0f);
    view.OnRevivalVideoClick();
    Run(1.0f);
    manager.ShowSettlement(1);
    // Now at 6.5 s, between the two ends: the panel must still be the revival's and take presses.
    Run(4.5f);
    EXPECT_EQ(view.State(), 1) << "the first countdown ended meanwhile";
    EXPECT_TRUE(view._CGRevival->Interactable());
    // At 7.7 s the second countdown has run out and the lose panel shows.
    Run(1.2f);
    EXPECT_EQ(view.State(), 3);
    Run(2.6f);
    view.OnLoseVideoClick();
    EXPECT_FALSE(manager.IsOpen(WindowID::SettlementView));
}

// The price on offer shows on every revive button; one the purse cannot cover disables them all, the
// countdown runs out and PLAY AGAIN is the way on.
TEST_F(ViewsTest, TheRevivalPriceShowsOnEveryReviveButtonAndAShortPurseLeavesPlayAgain) {
    manager.ShowSettlement(1);
    SettlementView& view = Opened<SettlementView>(WindowID::SettlementView);
    EXPECT_EQ(view._PriceRevival->GetText(), "FREE") << "free until the first offer";
    EXPECT_FALSE(view._CoinRevival->GetSceneObject().ActiveSelf());
    // The first argument is the price, the second whether the player can pay it.
    view.OfferRevival(40, false);
    // One row for each panel with a revive button, in the order revival, lose, win. They are
    // checked together because one offer sets all three, shown or not.
    const struct {
        engine::Button* button;
        engine::Text* price;
        engine::UiImage* coin;
    } buttons[] = {{view._BtnVideoRevival.Get(), view._PriceRevival.Get(), view._CoinRevival.Get()},
                   {view._BtnVideoL.Get(), view._PriceL.Get(), view._CoinL.Get()},
                   {view._BtnVideoW.Get(), view._PriceW.Get(), view._CoinW.Get()}};
    for (const auto& [button, price, coin] : buttons) {
        EXPECT_EQ(price->GetText(), "40");
        EXPECT_EQ(price->Color(), view._ShortColor);
        EXPECT_TRUE(coin->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(button->Interactable());
    }
    int asked = 0;
    // `this` is the key for the later unsubscribe. The handler refers to the local `asked`, so it
    // must be removed before the test returns.
    MessageBus::Instance().Subscribe<PlayAgainAsked>(
        this, [&](const PlayAgainAsked&, const std::string&) { ++asked; });
    Run(1.0f);
    EXPECT_EQ(view._BtnVideoRevival->GetComponent<engine::UiImage>()->GetSprite()->Name(), "button_gray");
    // Neither press may do anything yet: the revival cannot be paid and PLAY AGAIN belongs to
    // another panel. An ignored press must not lock the view either, or the real choice later
    // would be blocked.
    view.OnRevivalVideoClick();
    view.OnPlayAgainClick();
    EXPECT_TRUE(manager.IsOpen(WindowID::SettlementView));
    EXPECT_FALSE(view.IsLocked());
    EXPECT_EQ(asked, 0) << "PLAY AGAIN is the lose panel's";
    // 5.7 s after the opening, past the 5.5 s of fade and countdown.
    Run(4.7f);
    EXPECT_EQ(view.State(), 3);
    view.OnLoseVideoClick();
    EXPECT_FALSE(view.IsLocked()) << "the lose panel's revival costs the same";
    EXPECT_TRUE(events.empty());
    view.OnPlayAgainClick();
    // The first press locks the choice in, so the second sends no further message.
    view.OnPlayAgainClick();
    EXPECT_EQ(asked, 1);
    MessageBus::Instance().Unsubscribe<PlayAgainAsked>(this);

    // A new offer reaches the buttons while the window is open: the price, its colour and the
    // button's state all follow.
    view.OfferRevival(20, true);
    EXPECT_EQ(view._PriceL->GetText(), "20");
    EXPECT_EQ(view._PriceL->Color(), glm::vec4(1.0f));
    EXPECT_TRUE(view._BtnVideoL->Interactable());
    EXPECT_EQ(view._BtnVideoL->Look().disabledSprite, nullptr) << "green, dimmed only while it fades in";
}

// Every window builds from its shipped layout file, so no file misses a member its builder reads.
TEST_F(ViewsTest, EveryWindowBuildsFromItsShippedLayout) {
    // Pointers avoid copying the id strings into the list.
    for (const std::string* id : {&WindowID::LoadingView, &WindowID::CommonLoadingView, &WindowID::HomeView,
                                  &WindowID::LevelUpView, &WindowID::SettlementView}) {
        // Loads the prefab straight into the scene, without the manager, so only the building is
        // tested. A layout member that is missing makes its read throw; the failure is recorded
        // with the window's id, and the loop goes on to the others.
        EXPECT_NO_THROW(
            EXPECT_NE(engine::Prefabs::Load(ui.host.GetScene(), "Prefabs/Windows/" + *id), nullptr))
            << *id;
    }
}

} // namespace
} // namespace game
