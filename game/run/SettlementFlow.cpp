/*
 * Carries out the choice after the hero falls. `OfferRevival` opens the panel and fixes a price in
 * `offeredPrice`; `Revive` later checks that price against the coins and charges it, while
 * `PlayAgain` ends the run and sets up a fresh one. Both act only while the settlement view is
 * open, then close it and publish `GameResume`, leaving balloon pushes and mission waves until
 * after the resume. `revivalsThisRun` ties the calls together: each revival raises it, which
 * raises the next price once the free ones are used up, and a fresh run sets it back to zero.
 */
#include "run/SettlementFlow.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "balloons/MissionController.h"
#include "hero/AirFlowFX.h"
#include "hero/OCBullet.h"
#include "hero/Player.h"
#include "hero/PlayerEmitter.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/VectorMath.h"
#include "pickups/OCPickables.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "sound/SoundManager.h"
#include "views/SettlementView.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

namespace arena {

namespace {

// Null when the window is closed, so callers use it both to reach the view and to test whether a
// button press still counts.
game::SettlementView* OpenSettlement() {
    game::UIManager& ui = game::UIManager::Instance();
    if (!ui.IsOpen(game::WindowID::SettlementView)) {
        return nullptr;
    }
    return ui.GetOpenedWindowComponent<game::SettlementView>(game::WindowID::SettlementView);
}

} // namespace

void SettlementFlow::SetHero(game::Player* inHero) {
    hero = inHero;
}

// With 1 free revival, a first price of 100 and a factor of 2: revival 0 gives `paidBefore` -1 and
// costs 0, revival 1 costs 100 x 2^0 = 100, revival 3 costs 100 x 2^2 = 400.
std::int64_t SettlementFlow::PriceOf(const ArenaTunables& tunables, int revival) {
    const int paidBefore = revival - tunables.freeRevivals;
    if (paidBefore < 0) {
        return 0;
    }
    const double price = static_cast<double>(tunables.revivalFirstPrice) *
                         engine::portable::Pow(static_cast<double>(tunables.revivalPriceFactor), paidBefore);
    // 2^63 is the first double past the largest count.
    constexpr double Past = 9223372036854775808.0;
    // The cap is tested before rounding because `llround` has no defined result for a value
    // outside the 64-bit range.
    return price >= Past ? std::numeric_limits<std::int64_t>::max() : std::llround(price);
}

void SettlementFlow::OfferRevival() {
    game::UIManager::Instance().ShowSettlement(1);
    // Stored, so that `Revive` charges the amount shown even if the tunables change while the
    // panel is open.
    offeredPrice = NextPrice();
    if (game::SettlementView* view = OpenSettlement()) {
        view->OfferRevival(offeredPrice, game::MissionDataManager::Instance().Coins() >= offeredPrice);
    }
}

bool SettlementFlow::Revive(bool keepBestScore) {
    game::MissionDataManager& missions = game::MissionDataManager::Instance();
    // Coins equal to the price are enough, and a free revival passes with no coins at all.
    if (OpenSettlement() == nullptr || missions.Coins() < offeredPrice) {
        return false;
    }
    const std::int64_t price = offeredPrice;
    missions.SetCoins(missions.Coins() - price);
    game::MessageBus& bus = game::MessageBus::Instance();
    bus.Publish(game::CurrencyChange{});
    // Moves `NextPrice` on to the following revival; `offeredPrice` keeps the old amount until the
    // next offer.
    ++revivalsThisRun;
    ++revivals;
    // Without a hero the coins, counters, messages and view are still handled; only the steps on
    // the hero and the balloons drop out.
    game::Player* player = hero.Get();
    if (player != nullptr) {
        player->ActionRevive();
    }
    if (keepBestScore) {
        missions.KeepBestScore();
    }
    game::UIManager::Instance().CloseWindow(game::WindowID::SettlementView);
    bus.Publish(game::GameResume{});
    // After the resume: a balloon sent off while frozen would take the pause for its own state.
    if (player != nullptr) {
        player->StartGrace(tunables.graceSeconds);
        PushBalloonsAway(player->GetTransform().Position());
        game::SoundManager::Instance().PlayEffect(game::Effects::REVIVE);
    }
    OnRevived.Invoke(price);
    return true;
}

// Gives each attackable balloon within `pushRadius` a destination measured from `centre`, not from
// where the balloon is, so near and far ones end up equally far out unless a wall stops them.
void SettlementFlow::PushBalloonsAway(const glm::vec3& centre) const {
    if (game::AirFlowFX* fx =
            hero && hero->_PlayerEmitter ? hero->_PlayerEmitter->_AirFlowFX.Get() : nullptr) {
        fx->Play();
    }
    // A balloon never leaves the floor inside the walls.
    const float inner = tunables.halfSize - tunables.wallThickness - tunables.balloonBodyRadius;
    game::BalloonManager& balloons = game::BalloonManager::Instance();
    // Balloons that came since the manager's last frame are in the registry, not yet in its snapshot.
    balloons.UpdateBoidsData();
    int index = 0;
    for (game::BaseBalloon* balloon : balloons.AllBoids()) {
        // Counted before the skips, so a balloon's angle depends on its place in the list and not
        // on which others were passed over.
        ++index;
        if (!balloon->IsAttackable()) {
            continue;
        }
        const glm::vec3 position = balloon->GetTransform().Position();
        const glm::vec3 away = game::VectorMath::Flat(position - centre);
        const float distance = glm::length(away);
        if (distance >= tunables.pushRadius) {
            continue;
        }
        // One standing on the hero goes a way of its own, the same in every replay.
        const float angle = static_cast<float>(index) * 2.39996323f;
        // The threshold keeps a balloon at the centre from being divided by a distance of zero.
        const glm::vec3 direction =
            distance > 1e-4f ? away / distance
                             : glm::vec3(engine::portable::Sin(angle), 0.0f, engine::portable::Cos(angle));
        glm::vec3 target = centre + direction * tunables.pushDistance;
        // Each axis is clamped alone: with `inner` 9, a target at x = 13 lands at x = 9 and keeps
        // its z. `inner` must not be negative, since `std::clamp` needs its low bound no higher
        // than its high one.
        target.x = std::clamp(target.x, -inner, inner);
        target.z = std::clamp(target.z, -inner, inner);
        target.y = position.y;
        balloon->MoveToCustom(target, tunables.pushSpeed);
    }
}

bool SettlementFlow::PlayAgain() {
    if (OpenSettlement() == nullptr) {
        return false;
    }
    game::MissionDataManager& missions = game::MissionDataManager::Instance();
    // The best score and the `OnRunEnded` listeners come before `ResetRun`, while the run's
    // figures still stand.
    missions.KeepBestScore();
    OnRunEnded.Invoke();
    game::Player* player = hero.Get();
    if (player != nullptr) {
        ClearArena();
    }
    missions.ResetRun();
    game::SkillDataManager::Instance().ClearSkills();
    revivalsThisRun = 0;
    offeredPrice = 0;
    game::MessageBus& bus = game::MessageBus::Instance();
    bus.Publish(game::CurrencyChange{});
    if (player != nullptr) {
        player->GetTransform().SetPosition(tunables.heroStart);
        player->StartGrace(0.0f);
        player->ActionRevive();
        player->UpdateMoveSpeed();
    }
    game::UIManager::Instance().CloseWindow(game::WindowID::SettlementView);
    bus.Publish(game::GameResume{});
    if (player != nullptr) {
        game::MissionController::Instance().Restart();
    }
    return true;
}

void SettlementFlow::ClearArena() const {
    game::BalloonManager& balloons = game::BalloonManager::Instance();
    balloons.UpdateBoidsData();
    std::vector<std::int32_t> ids;
    ids.reserve(balloons.AllBoids().size());
    for (const game::BaseBalloon* balloon : balloons.AllBoids()) {
        ids.push_back(balloon->GetSceneObject().InstanceId());
    }
    // Removal goes by the collected ids, so the loop does not depend on the balloon list staying
    // unchanged while balloons are taken out of it.
    for (std::int32_t id : ids) {
        balloons.RemoveBoid(id);
    }
    if (auto* coins = game::OCPickables::Instance().OPCoin()) {
        coins->ReturnAll(false);
    }
    game::OCBullet& bullets = game::OCBullet::Instance();
    if (bullets._OPDagger) {
        bullets._OPDagger->ReturnAll(false);
    }
    if (bullets._OPShuriken) {
        bullets._OPShuriken->ReturnAll(false);
    }
}

} // namespace arena
