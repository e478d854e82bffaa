#pragma once

#include "kit/Singleton.h"
#include "run/ArenaTunables.h"
#include "run/CombatFeed.h"
#include "run/SettlementFlow.h"
#include "views/LevelUpView.h"
#include "views/SettlementView.h"

#include "engine/core/Ref.h"
#include "progression/SkillDataManager.h"

#include <cstdint>
#include <vector>

namespace game {
class BalloonManager;
class CameraControl;
class HomeView;
class Player;
} // namespace game

namespace arena {

/// The run's flow: it acts on what the views ask for (a revival, a fresh run, an offer, the coins the HUD
/// took in) and hands the views the arena's parts they show (the camera, the balloons' hits and pops). Its
/// calls do what the views' buttons do; the autoplay bot and tests call them.
class GameFlow : public game::Singleton<GameFlow> {
public:
    /// Makes a full level bar open the level-up view through the window manager, the hero's fall open the
    /// revival panel, and the views' requests reach this flow; the settlement view's buttons revive `hero`
    /// or start a fresh run with it (none: the views alone are tested).
    void Install(game::Player* hero);
    /// The arena's balloon manager, camera control and tunables, from the scene builder: the HUD shows the
    /// balloons' hits and pops, the window manager's camera moves act on that camera, and the tunables set
    /// the revival's price, grace and push.
    void SetArena(game::BalloonManager& balloons, game::CameraControl& camera, const ArenaTunables& tunables);
    /// The start of a run: pauses and opens the level-up view with the three starting offers.
    void StartRun();
    /// Whether the level-up view waits for a choice.
    bool IsLevelUpOpen() const;
    /// Whether the settlement view is open (the hero has fallen).
    bool IsSettlementOpen() const;
    /// The offers of the open level-up view, drawn when it opened; none when it is closed.
    const std::vector<game::SkillOffer>& Offers() const;
    /// Picks offer `index` as its card does: raises that skill, clears the level score, closes the view and
    /// resumes. Throws `InvalidOperationError` when no view is open, `ArgumentOutOfRangeError` for a wrong
    /// index.
    void ChooseOffer(int index);
    /// Takes the revival on offer as the revival button does (`keepBestScore`: the lose panel's button,
    /// which also keeps a higher best score): pays its price, revives the hero, closes the settlement view
    /// and resumes. Whether it did: nothing happens when the view is not open or the price cannot be paid.
    bool Revive(bool keepBestScore);
    /// Presses PLAY AGAIN: the run ends and a fresh one starts with the starting choice. Whether it did:
    /// nothing happens when the settlement view is not open.
    bool PlayAgain();
    /// The revival's price and what it leads to.
    SettlementFlow& Settlement() { return settlement; }
    const SettlementFlow& Settlement() const { return settlement; }

    /// Level-up views opened (the starting choice included: every opening but the open one has its
    /// choice), choices made, revivals.
    std::int64_t LevelUps() const;
    const std::vector<game::SkillOffer>& Picks() const { return picks; }
    std::int64_t Revivals() const;
    /// Level-up cards and settlement buttons (revivals and PLAY AGAIN) pressed through the views (by
    /// pointer or keys).
    std::int64_t CardsPressed() const;
    std::int64_t SettlementPresses() const;
    /// Keeps hold of the views once they have opened, for their counts; call once a frame.
    void Observe();

private:
    void OpenLevelUp();
    void ApplyOffer(const game::OfferChosen& offer);
    void EquipHomeView(game::HomeView& view);

    std::vector<game::SkillOffer> picks;
    SettlementFlow settlement;
    engine::Ref<game::LevelUpView> levelUpView;
    engine::Ref<game::SettlementView> settlementView;
    engine::Ref<game::Player> hero;
    engine::Ref<game::BalloonManager> arenaBalloons;
    engine::Ref<game::CameraControl> arenaCamera;
    CombatFeed combatFeed;
};

} // namespace arena
