#pragma once

#include "run/ArenaTunables.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace game {
class Player;
}

namespace arena {

/// What the settlement view's buttons lead to: a revival at its price or, when the player cannot or will
/// not pay, the end of the run and a fresh one. The first `freeRevivals` revivals of a run are free; each
/// further one costs `revivalFirstPrice` coins, times `revivalPriceFactor` for every one paid before it.
/// A revived hero gets a grace and a push that shoves the balloons around it away.
class SettlementFlow {
public:
    /// The rules, and the arena that the push keeps the balloons inside and a fresh run starts in.
    void SetTunables(const ArenaTunables& inTunables) { tunables = inTunables; }
    /// The hero it revives and starts again (none: the views alone are tested).
    void SetHero(game::Player* hero);

    /// The price of revival number `revival` (from 0) of a run; the largest 64-bit count when it gets
    /// past that.
    static std::int64_t PriceOf(const ArenaTunables& tunables, int revival);
    /// The price of the next revival of this run.
    std::int64_t NextPrice() const { return PriceOf(tunables, revivalsThisRun); }

    /// The hero fell: opens the revival panel with the next revival on offer, disabled when the run's
    /// coins do not cover its price.
    void OfferRevival();
    /// A revive button was taken: pays the price on offer, revives the hero, keeps a higher best score when
    /// `keepBestScore`, closes the view and resumes; then the grace and the push. False, with nothing done,
    /// when the view is closed or the coins do not cover the price.
    bool Revive(bool keepBestScore);
    /// PLAY AGAIN: keeps a higher best score and ends the run; the arena is cleared, the run's score,
    /// level, skills, mission and coins go back to zero (saved data stays), the hero stands at the start
    /// with full health, the view closes, the game resumes and the first mission's waves come. The caller
    /// then opens the starting choice. False, with nothing done, when the view is closed.
    bool PlayAgain();

    /// Revivals in this run, and in all runs since the flow was installed.
    int RevivalsThisRun() const { return revivalsThisRun; }
    std::int64_t Revivals() const { return revivals; }

    /// Raised after each revival with the coins it cost (0 when free).
    engine::Event<std::int64_t> OnRevived;
    /// Raised when PLAY AGAIN ends a run, before the fresh one starts.
    engine::Event<> OnRunEnded;

private:
    void PushBalloonsAway(const glm::vec3& centre) const;
    void ClearArena() const;

    ArenaTunables tunables;
    engine::Ref<game::Player> hero;
    int revivalsThisRun = 0;
    std::int64_t revivals = 0;
    std::int64_t offeredPrice = 0;
};

} // namespace arena
