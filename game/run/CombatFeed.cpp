/*
 * Turns the balloon manager's hit and pop events into numbers shown at the balloon's position,
 * through two handlers whose tokens are kept so that they can be removed again.
 */
#include "run/CombatFeed.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "data/AutoCsvReaderManager.h"
#include "views/CombatFeedback.h"

namespace arena {

void CombatFeed::Connect(game::BalloonManager& balloons, game::CombatFeedback& inFeedback) {
    // Must come first: the lines below overwrite the tokens needed to remove the earlier handlers.
    Disconnect();
    watched = &balloons;
    // The handlers capture this reference and check it at each event, showing nothing once it
    // yields null.
    engine::Ref<game::CombatFeedback> feedback(inFeedback);
    hitToken = balloons.OnBoidHit.Add([feedback](game::BaseBalloon& balloon, std::int64_t damage) {
        if (game::CombatFeedback* shown = feedback.Get()) {
            shown->ShowDamage(balloon.GetTransform().Position(), damage);
        }
    });
    popToken = balloons.OnBoidPopped.Add([feedback](game::BaseBalloon& balloon) {
        game::CombatFeedback* shown = feedback.Get();
        if (shown == nullptr) {
            return;
        }
        const auto& table = game::AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic();
        auto row = table.find(balloon.GetUnitType());
        // A unit type without a row in the table shows no score.
        if (row != table.end()) {
            shown->ShowScore(balloon.GetTransform().Position(), row->second.scores);
        }
    });
}

void CombatFeed::Disconnect() {
    if (game::BalloonManager* balloons = watched.Get()) {
        balloons->OnBoidPopped.Remove(popToken);
        balloons->OnBoidHit.Remove(hitToken);
    }
    // Cleared so that a repeated call, such as the destructor's, removes nothing twice.
    watched = nullptr;
    popToken = 0;
    hitToken = 0;
}

} // namespace arena
