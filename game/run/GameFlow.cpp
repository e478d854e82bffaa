/*
 * Turns messages from the views and the hero's defeat into changes of the run. Defeats, revivals
 * and fresh runs go to the settlement flow, while a chosen offer goes to the skill data and ends
 * the pause. StartRun pauses and opens the level-up view, and ApplyOffer later closes it and
 * resumes. Calls made from code go through the open view's click handlers, so they take the same
 * path as its buttons. SetArena has to come before a home view opens, because EquipHomeView hands
 * over the balloons and the fallback camera at that moment.
 */
#include "run/GameFlow.h"

#include "balloons/BalloonManager.h"
#include "hero/CameraControl.h"
#include "hero/Player.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "run/PlayerCameraMoves.h"
#include "views/HomeView.h"
#include "views/LevelUpView.h"
#include "views/SettlementView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Errors.h"

#include <memory>
#include <optional>
#include <string>

namespace arena {

namespace {

/// The open level-up view; null when it is closed.
game::LevelUpView* LevelUpWindow() {
    return game::UIManager::Instance().GetOpenedWindowComponent<game::LevelUpView>(
        game::WindowID::LevelUpView);
}

/// The open settlement view; null when it is closed.
game::SettlementView* SettlementWindow() {
    game::UIManager& ui = game::UIManager::Instance();
    return ui.IsOpen(game::WindowID::SettlementView)
               ? ui.GetOpenedWindowComponent<game::SettlementView>(game::WindowID::SettlementView)
               : nullptr;
}

/// The camera control on the parent of the window manager's default-layer camera, if any.
game::CameraControl* ControlOfLayerCamera(const game::UIManager& ui) {
    engine::Camera* camera = ui.GetCamera(game::UILayer::DEFAULT);
    // Both the camera and its parent may be missing; either case ends in null, and EquipHomeView
    // then falls back to the arena's control.
    engine::Transform* parent = camera != nullptr ? camera->GetTransform().Parent() : nullptr;
    return parent != nullptr ? parent->GetSceneObject().GetComponent<game::CameraControl>() : nullptr;
}

/// The hero's health and place for the HUD's bar; none once the hero is gone.
game::HeroHealthBar::Source HeroHealth(engine::Ref<game::Player> hero) {
    // The reading function keeps the Ref and looks the hero up at each call, so a bar that
    // outlives the hero gets an empty reading instead of using a dangling pointer.
    return [hero]() -> std::optional<game::HeroHealthBar::Reading> {
        game::Player* player = hero.Get();
        if (player == nullptr) {
            return std::nullopt;
        }
        return game::HeroHealthBar::Reading{player->ActorData().RemainingHealth(),
                                            player->ActorData().Health(), player->GetTransform().Position()};
    };
}

} // namespace

using game::UILayer;
using game::UIManager;
using game::WindowID;

void GameFlow::Install(game::Player* inHero) {
    hero = inHero;
    settlement.SetHero(inHero);
    // Without a hero only this hook is left out; the bus subscriptions below are still made.
    if (inHero != nullptr) {
        inHero->OnDefeat.Add([this] { settlement.OfferRevival(); });
    }
    game::MessageBus& bus = game::MessageBus::Instance();
    bus.Subscribe<game::ReviveAsked>(this, [this](const game::ReviveAsked& msg, const std::string&) {
        settlement.Revive(msg.KeepBestScore);
    });
    bus.Subscribe<game::PlayAgainAsked>(this, [this](const game::PlayAgainAsked&, const std::string&) {
        // The settlement flow decides whether a fresh run may begin; when it returns false, no
        // pause is published and no level-up view opens.
        if (settlement.PlayAgain()) {
            StartRun();
        }
    });
    bus.Subscribe<game::OfferChosen>(
        this, [this](const game::OfferChosen& msg, const std::string&) { ApplyOffer(msg); });
    // Every choice raises its skill, whether a card was pressed or the choice was made from code.
    bus.Subscribe<game::SkillUpdate>(this, [this](const game::SkillUpdate& msg, const std::string&) {
        // LevelUps counts these entries, so one choice must add exactly one.
        picks.emplace_back(msg.SkillId, msg.SkillDimen);
    });
    bus.Subscribe<game::HomeViewOpened>(
        this, [this](const game::HomeViewOpened& msg, const std::string&) { EquipHomeView(*msg.View); });
    bus.Subscribe<game::CoinsCollected>(this, [](const game::CoinsCollected& msg, const std::string&) {
        game::MissionDataManager& missions = game::MissionDataManager::Instance();
        // The message carries the amount gained while SetCoins takes a total, hence the sum.
        missions.SetCoins(missions.Coins() + msg.Coins);
    });
    game::MissionDataManager::Instance().SetLevelUpViewOpener([this] {
        // Several pops in one burst can each fill the bar before the choice is made: one view serves them.
        if (IsLevelUpOpen()) {
            return;
        }
        OpenLevelUp();
    });
}

void GameFlow::SetArena(game::BalloonManager& balloons, game::CameraControl& camera,
                        const ArenaTunables& tunables) {
    arenaBalloons = &balloons;
    arenaCamera = &camera;
    settlement.SetTunables(tunables);
}

void GameFlow::StartRun() {
    // This pause lasts until ApplyOffer publishes GameResume after the choice.
    game::MessageBus::Instance().Publish(game::GamePause{});
    OpenLevelUp();
}

void GameFlow::OpenLevelUp() {
    UIManager::Instance().OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
}

void GameFlow::EquipHomeView(game::HomeView& view) {
    UIManager& ui = UIManager::Instance();
    game::CameraControl* control = ControlOfLayerCamera(ui);
    if (control == nullptr) {
        // The arena's camera is not a child of its camera control; the arena has one camera rig.
        control = arenaCamera.Get();
    }
    // With no control found on either route, the window manager and the view are both handed null
    // rather than left as they were.
    ui.SetPlayerCamera(control != nullptr ? std::make_unique<PlayerCameraMoves>(*control) : nullptr);
    view.SetArenaCamera(control != nullptr ? control->_TargetCamera.Get() : nullptr);
    game::CombatFeedback* feedback = view._CombatFeedback.Get();
    game::BalloonManager* balloons = arenaBalloons.Get();
    // The feed needs both ends; if SetArena has not run or the balloons are gone, it is not
    // connected.
    if (feedback != nullptr && balloons != nullptr) {
        combatFeed.Connect(*balloons, *feedback);
    }
    if (game::HeroHealthBar* bar = view._HealthBar.Get()) {
        bar->SetSource(HeroHealth(hero));
    }
}

std::int64_t GameFlow::LevelUps() const {
    // A waiting view has no entry in picks yet, so it is added by hand. With the starter chosen
    // and a second view open this gives 1 + 1 = 2, and once that choice is made it is 2 + 0, still
    // 2.
    return static_cast<std::int64_t>(picks.size()) + (IsLevelUpOpen() ? 1 : 0);
}

const std::vector<game::SkillOffer>& GameFlow::Offers() const {
    // The method returns a reference, so a closed view needs an empty list that outlives the call.
    // Otherwise the list belongs to the view and should not be kept after it closes.
    static const std::vector<game::SkillOffer> none;
    const game::LevelUpView* view = LevelUpWindow();
    return view != nullptr ? view->Offers() : none;
}

void GameFlow::Observe() {
    UIManager& ui = UIManager::Instance();
    // The reference is replaced only when an open view is found, so the last one seen can still
    // give its count after closing.
    if (auto* view = ui.GetOpenedWindowComponent<game::LevelUpView>(WindowID::LevelUpView)) {
        levelUpView = view;
    }
    if (ui.IsOpen(WindowID::SettlementView)) {
        if (auto* view = ui.GetOpenedWindowComponent<game::SettlementView>(WindowID::SettlementView)) {
            settlementView = view;
        }
    }
}

std::int64_t GameFlow::Revivals() const {
    return settlement.Revivals();
}

std::int64_t GameFlow::CardsPressed() const {
    // Reads 0 until Observe has met an open level-up view.
    return levelUpView ? levelUpView->ButtonChoices() : 0;
}

std::int64_t GameFlow::SettlementPresses() const {
    return settlementView ? settlementView->Presses() : 0;
}

bool GameFlow::IsLevelUpOpen() const {
    return UIManager::Instance().IsOpen(WindowID::LevelUpView);
}

bool GameFlow::IsSettlementOpen() const {
    return UIManager::Instance().IsOpen(WindowID::SettlementView);
}

void GameFlow::ChooseOffer(int index) {
    game::LevelUpView* view = LevelUpWindow();
    if (view == nullptr) {
        throw engine::InvalidOperationError("No level-up choice is open");
    }
    // With three offers, 0 to 2 pass and 3 throws. The size is cast to int to keep the comparison
    // signed.
    if (index < 0 || index >= static_cast<int>(view->Offers().size())) {
        throw engine::ArgumentOutOfRangeError("There is no offer " + std::to_string(index), "index");
    }
    // OnSkillItemClick returns the card's handler; the second pair of parentheses runs it.
    view->OnSkillItemClick(index)();
}

void GameFlow::ApplyOffer(const game::OfferChosen& offer) {
    game::SkillDataManager& skills = game::SkillDataManager::Instance();
    // The order matters: the skill is raised, the level score cleared and the view told to close
    // before the resume is published, so whoever hears GameResume finds the choice settled.
    skills.ChooseSkill(offer.SkillId, offer.SkillDimen, 1);
    skills.ClearLvScores();
    UIManager::Instance().CloseWindow(WindowID::LevelUpView, false);
    game::MessageBus::Instance().Publish(game::GameResume{});
}

bool GameFlow::Revive(bool keepBestScore) {
    game::SettlementView* view = SettlementWindow();
    if (view == nullptr) {
        return false;
    }
    if (keepBestScore) {
        view->OnLoseVideoClick();
    } else {
        view->OnRevivalVideoClick();
    }
    // The click handlers report nothing here, so a closed window is the sign that the revival went
    // through; when the price cannot be paid the view stays open and this is false.
    return !IsSettlementOpen();
}

bool GameFlow::PlayAgain() {
    game::SettlementView* view = SettlementWindow();
    if (view == nullptr) {
        return false;
    }
    view->OnPlayAgainClick();
    // Success is judged as in Revive, by the window having closed during the click.
    return !IsSettlementOpen();
}

} // namespace arena
