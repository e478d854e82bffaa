#include "support/ArenaFixture.h"

#include "hero/CameraControl.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "run/GameFlow.h"
#include "views/FloatingText.h"
#include "views/HeroHealthBar.h"
#include "views/HomeView.h"
#include "views/Toast.h"
#include "views/TouchTrace.h"
#include "views/UIAnchor.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/UiPlane.h"
#include "views/WindowID.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace arena {
namespace {

using game::HomeView;

/// The arena with the real HUD open over it (real templates, the arena camera) and play resumed.
class HudFeedbackTest : public testsupport::ArenaFixture {
protected:
    HudFeedbackTest() {
        GameFlow::Instance().Install(&player);
        host.Step(1);
        game::UIManager::Instance().OpenWindow(game::WindowID::HomeView, game::UILayer::OVERLAY);
        GameFlow::Instance().ChooseOffer(0);
        player.SetEnabled(true);
        hud = game::UIManager::Instance().GetOpenedWindowComponent<HomeView>(game::WindowID::HomeView);
    }

    /// The texts the copies of a HUD emitter's label show now.
    std::vector<std::string> Shown(const std::string& emitter) const {
        std::vector<std::string> texts;
        engine::SceneObject& object = hud->GetSceneObject().GetTransform().Find(emitter)->GetSceneObject();
        const engine::Text* label = object.GetComponent<game::FloatingText>()->_Template.Get();
        for (engine::SceneObject* copy : object.Children()) {
            if (copy->ActiveSelf() && copy != &label->GetSceneObject()) {
                texts.push_back(copy->GetComponent<engine::Text>()->GetText());
            }
        }
        return texts;
    }

    HomeView* hud = nullptr;
};

// Coins picked in the arena count on the counter at once and fly to it from where they were picked: the
// counter always shows the coins picked, and every flight lands.
TEST_F(HudFeedbackTest, PickedCoinsCountAtOnceAndFlyToTheCounter) {
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->_CoinsNum->GetText(), "0");
    // Coins 1 + 1 + 1 + 3 + 1 from the balloons table (round, round, round, poppy, dog), scoring 14:
    // short of the level bar, so no choice pauses the flight.
    const glm::vec3 spot(6.0f, 0.0f, 6.0f);
    for (int kind : {0, 0, 0, 4, 1}) {
        Spawn(kind, spot).OnAttacked(1000000, glm::vec3(0.0f));
    }
    PlaceHero(spot);
    bool flying = false;
    for (int frame = 0; frame < 200; ++frame) {
        host.Step(1);
        const std::int64_t counter = std::stoll(hud->_CoinsNum->GetText());
        EXPECT_EQ(counter, game::MissionDataManager::Instance().Coins()) << "the counter never waits";
        EXPECT_EQ(counter, hud->CoinsOnCounter());
        if (!flying && hud->_CoinsFlight->IsPlaying()) {
            flying = true;
            EXPECT_GT(hud->CoinsInFlight(), 0);
            // The first flight starts where the camera shows the coins, around the hero's spot.
            const engine::Canvas& canvas =
                *hud->GetSceneObject().GetComponent<engine::RectTransform>()->GetCanvas();
            const engine::Camera& camera = *host.GetScene().FindObjectOfType<engine::Camera>();
            const glm::vec2 start = hud->_CoinsFlight->ParticlesData().begin()->second.BirthPosition;
            EXPECT_LT(glm::distance(start, *game::UiPlane::WorldToCanvas(camera, canvas, spot)), 200.0f);
            EXPECT_GT(glm::distance(start, *game::UiPlane::WorldToCanvas(camera, canvas, glm::vec3(0.0f))),
                      400.0f);
        }
    }
    EXPECT_TRUE(flying) << "the coins flew over the HUD";
    EXPECT_EQ(game::MissionDataManager::Instance().Coins(), 7);
    EXPECT_EQ(hud->_CoinsNum->GetText(), "7");
    EXPECT_EQ(hud->CoinsInFlight(), 0);
    EXPECT_FALSE(hud->_CoinsFlight->IsPlaying());
}

// The window manager's default layer holds the arena's camera, so a UI anchor sits a HUD mark where the
// camera shows its world point.
TEST_F(HudFeedbackTest, TheDefaultLayersCameraIsTheArenasAndAnchorsFollowIt) {
    ASSERT_NE(hud, nullptr);
    const engine::Camera& camera = *host.GetScene().FindObjectOfType<engine::Camera>();
    EXPECT_EQ(game::UIManager::Instance().GetCamera(game::UILayer::DEFAULT), &camera);
    engine::SceneObject& mark = host.GetScene().CreateObject("Mark", &hud->GetTransform());
    auto& rect = mark.AddComponent<engine::RectTransform>();
    rect.Place({0.5f, 0.5f}, {40, 40}, {0, 0});
    engine::SceneObject& spot = host.GetScene().CreateObject("Spot");
    spot.GetTransform().SetPosition({5.0f, 0.0f, 4.0f});
    spot.AddComponent<game::UIAnchor>()._Target = &mark;
    host.Step(2);
    const engine::Canvas& canvas = *rect.GetCanvas();
    const std::optional<glm::vec2> shown = game::UiPlane::WorldToCanvas(camera, canvas, {5.0f, 0.0f, 4.0f});
    ASSERT_TRUE(shown.has_value());
    EXPECT_LT(glm::distance(game::UiPlane::CanvasPoint(rect), *shown), 2.0f);
    const glm::vec2 middle =
        game::UiPlane::CanvasPoint(*hud->GetSceneObject().GetComponent<engine::RectTransform>());
    EXPECT_GT(glm::distance(*shown, middle), 50.0f) << "the spot shows away from the screen's middle";
}

// The coins a revival costs leave the counter at once, not at the next coin picked.
TEST_F(HudFeedbackTest, APaidRevivalTakesItsPriceOffTheCounter) {
    ASSERT_NE(hud, nullptr);
    game::MessageBus::Instance().Publish(game::CollectResource{101, 12, {}});
    host.Step(90);
    ASSERT_EQ(hud->_CoinsNum->GetText(), "12");
    for (int fall = 0; fall < 2; ++fall) {
        player.OnAttacked(1000000, glm::vec3(0.0f));
        ASSERT_TRUE(GameFlow::Instance().Revive(false));
        host.Step(static_cast<int>((tunables.graceSeconds + 0.5f) * 45));
    }
    EXPECT_EQ(game::MissionDataManager::Instance().Coins(), 2);
    EXPECT_EQ(hud->_CoinsNum->GetText(), "2");
}

TEST_F(HudFeedbackTest, AHitShowsItsDamageOverTheBalloonAndAPopItsScore) {
    ASSERT_NE(hud, nullptr);
    game::BaseBalloon& crab = Spawn(5, {3.0f, 0.0f, 3.0f});
    host.Step(1);
    crab.OnAttacked(1, glm::vec3(0.0f));
    ASSERT_GT(crab._ActorData.RemainingHealth(), 0) << "the test needs a hit that does not pop";
    EXPECT_EQ(Shown("DamageNumbers"), std::vector<std::string>{"-1"});
    EXPECT_TRUE(Shown("ScoreNumbers").empty());

    crab.OnAttacked(1000000, glm::vec3(0.0f));
    EXPECT_EQ(Shown("DamageNumbers").size(), 2u) << "the popping hit shows its damage too";
    EXPECT_EQ(Shown("ScoreNumbers"), std::vector<std::string>{"+16"}) << "a crab scores 16";
    host.Step(60);
    EXPECT_EQ(Shown("DamageNumbers"), std::vector<std::string>{})
        << "the numbers fade and go back to their emitter";
}

// The hero's health rides over the hero: a strike lowers the bar at once and flashes it, the part it took
// lingers as a pale trail that then runs down to the fill, the fill turns red when little is left, and a
// revival fills it again.
TEST_F(HudFeedbackTest, TheHealthBarOverTheHeroDropsFlashesAndTrailsOnAStrike) {
    ASSERT_NE(hud, nullptr);
    game::HeroHealthBar& bar = *hud->_HealthBar;
    const auto overHero = [&] {
        const engine::Camera& camera = *host.GetScene().FindObjectOfType<engine::Camera>();
        const auto& rect = *bar.GetComponent<engine::RectTransform>();
        const glm::vec3 head = player.GetTransform().Position() + glm::vec3(0.0f, bar._HeightOffset, 0.0f);
        return glm::distance(game::UiPlane::CanvasPoint(rect),
                             *game::UiPlane::WorldToCanvas(camera, *rect.GetCanvas(), head));
    };
    PlaceHero({4.0f, 0.0f, -3.0f});
    host.Step(30);
    EXPECT_FLOAT_EQ(bar.Shown(), 1.0f);
    EXPECT_FALSE(bar.IsFlashing());
    EXPECT_LT(overHero(), 2.0f);
    EXPECT_FLOAT_EQ(bar._Flash->Color().a, 0.0f);

    // The hero's 350 health: 105 is three tenths of it.
    player.OnAttacked(105, glm::vec3(0.0f));
    host.Step(1);
    EXPECT_NEAR(bar.Shown(), 0.7f, 1e-5f);
    EXPECT_NEAR(bar._Fill->FillAmount(), 0.7f, 1e-5f);
    EXPECT_TRUE(bar.IsFlashing());
    EXPECT_GT(bar._Flash->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(bar.TrailShown(), 1.0f);
    host.Step(12);
    EXPECT_FALSE(bar.IsFlashing()) << "a short flash";
    EXPECT_FLOAT_EQ(bar._Flash->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(bar.TrailShown(), 1.0f) << "the trail holds a moment";
    host.Step(40);
    EXPECT_NEAR(bar.TrailShown(), 0.7f, 1e-5f) << "then runs down to the fill";
    EXPECT_EQ(bar._Fill->Color(), bar._HealthyColor);

    player.OnAttacked(175, glm::vec3(0.0f));
    host.Step(1);
    EXPECT_EQ(bar._Fill->Color(), bar._CriticalColor) << "a fifth left";
    player.OnAttacked(70, glm::vec3(0.0f));
    host.Step(1);
    EXPECT_FLOAT_EQ(bar.Shown(), 0.0f);
    ASSERT_TRUE(GameFlow::Instance().IsSettlementOpen());
    GameFlow::Instance().Revive(false);
    host.Step(1);
    EXPECT_FLOAT_EQ(bar.Shown(), 1.0f);
    EXPECT_FLOAT_EQ(bar.TrailShown(), 1.0f);
    EXPECT_LT(overHero(), 2.0f);
}

// Reopening the HUD connects its feedback again in place of the first connection, not beside it.
TEST_F(HudFeedbackTest, AReopenedHudShowsEachHitOnce) {
    ASSERT_NE(hud, nullptr);
    game::UIManager::Instance().CloseWindow(game::WindowID::HomeView);
    game::UIManager::Instance().OpenWindow(game::WindowID::HomeView, game::UILayer::OVERLAY);
    GameFlow::Instance().ChooseOffer(0);
    game::BaseBalloon& crab = Spawn(5, {3.0f, 0.0f, 3.0f});
    host.Step(1);
    crab.OnAttacked(1, glm::vec3(0.0f));
    EXPECT_EQ(Shown("DamageNumbers"), std::vector<std::string>{"-1"});
}

// The HUD's opening hands the arena camera to the window manager's camera moves.
TEST_F(HudFeedbackTest, TheWindowManagersCameraMovesActOnTheArenaCamera) {
    game::UIManager& ui = game::UIManager::Instance();
    const engine::Camera& camera = *host.GetScene().FindObjectOfType<engine::Camera>();
    const auto& control = *host.GetScene().FindObjectOfType<game::CameraControl>();
    ui.FeaturePlayer();
    host.Step(60);
    EXPECT_NEAR(camera.FieldOfView(), 30.0f, 1e-3f);
    ui.ResetPlayerFeature();
    host.Step(10);
    EXPECT_NEAR(camera.FieldOfView(), 45.0f, 1e-3f);
    EXPECT_FALSE(control.IsAutoMoving());
    ui.MovePlayerCameraTo({5.0f, 0.0f, 5.0f}, 0.5f, 1.0f);
    EXPECT_TRUE(control.IsAutoMoving());
}

// The arena registers the real toast, so the window manager's toasts show on the top layer.
TEST_F(HudFeedbackTest, ToastsShowTheRealToastOnTheTopLayer) {
    game::UIManager& ui = game::UIManager::Instance();
    ui.ShowToast("Not enough coins");
    host.Step(1);
    const auto* toast = ui.GetSceneObject(game::WindowID::Toast).GetComponent<game::Toast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsPlaying());
    EXPECT_EQ(toast->_Content->GetText(), "Not enough coins");
    host.Step(4 * 45);
    EXPECT_FALSE(ui.IsSceneObjectOpen(game::WindowID::Toast)) << "the overlay hides once the toast has faded";
}

class StartUpFeedbackTest : public testsupport::ArenaFixture {};

TEST_F(StartUpFeedbackTest, TheStartUpPutsTouchRingsOnTheTopLayer) {
    AddStartUp(host);
    const engine::Canvas& top = game::UIManager::Instance().GetCanvas(game::UILayer::UI_TOP);
    const auto* trace = top.GetSceneObject().GetComponentInChildren<game::TouchTrace>();
    ASSERT_NE(trace, nullptr);
    EXPECT_TRUE(trace->_FollowPointers);
    ASSERT_TRUE(trace->_Template);
    EXPECT_FALSE(trace->_Template->GetSceneObject().ActiveInHierarchy())
        << "no ring shows before the first press";
}

} // namespace
} // namespace arena
