#include "support/TempDataDir.h"

#include "app/arena/HeadlessRunner.h"
#include "hero/Player.h"
#include "progression/MissionDataManager.h"
#include "views/SettlementView.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>

namespace arena {
namespace {

/// What the watch saw.
struct Seen {
    std::int64_t pricedOffer = 0;
    bool loseShown = false;
    bool playAgainLive = false;
};

/// Watches the settlement view of a run the bot plays: the first revival offered at a price the run's
/// coins cover, and the first lose summary, each pictured once its panel has come in.
class SettlementWatch : public engine::Component {
public:
    std::string revivalFile;
    std::string loseFile;
    Seen* seen = nullptr;

    void Update() override {
        // The shipped hero lasts minutes: on its last point of health it falls at the next strike, and the
        // purse holds the first price at the first fall, so both panels come early in the run.
        auto* hero = GetSceneObject().GetScene().FindObjectOfType<game::Player>();
        if (hero != nullptr && hero->State() != game::Player::PlayerState::Dead &&
            hero->ActorData().RemainingHealth() > 1) {
            hero->ActorData().SetRemainingHealth(1);
        }
        game::UIManager& ui = game::UIManager::Instance();
        auto* view = ui.IsOpen(game::WindowID::SettlementView)
                         ? ui.GetOpenedWindowComponent<game::SettlementView>(game::WindowID::SettlementView)
                         : nullptr;
        if (view == nullptr) {
            return;
        }
        if (!funded && view->State() == 1 && view->RevivalPrice() == 0) {
            game::MissionDataManager& missions = game::MissionDataManager::Instance();
            missions.SetCoins(std::max<std::int64_t>(missions.Coins(), 10));
            funded = true;
        }
        engine::Renderer* renderer = engine::Host::Current().GetSubsystem<engine::Renderer>();
        if (seen->pricedOffer == 0 && view->State() == 1 && view->RevivalPrice() > 0 &&
            view->CanPayRevival() && view->_CGRevival->Interactable()) {
            seen->pricedOffer = view->RevivalPrice();
            renderer->RequestScreenshot(revivalFile);
        }
        if (!seen->loseShown && view->State() == 3 && view->_CGLose->Interactable()) {
            seen->loseShown = true;
            seen->playAgainLive = view->_BtnPlayAgain->Interactable() && !view->_BtnVideoL->Interactable();
            renderer->RequestScreenshot(loseFile);
        }
    }

private:
    bool funded = false;
};

// A run played by the bot: a revival it can pay for, then one it cannot, the lose summary with PLAY
// AGAIN; the pictures go to the temporary folder for the docs.
TEST(SettlementPictures, APricedRevivalThenTheLoseSummaryWithPlayAgain) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    Seen seen;
    const std::string revival = (folder / "pop-ui-revival-price.png").string();
    const std::string lose = (folder / "pop-ui-lose-play-again.png").string();
    for (const std::string& file : {revival, lose}) {
        std::filesystem::remove(file);
    }
    ArenaOptions options;
    options.headless = true;
    options.render = true;
    options.autoplay = true;
    options.seed = 1;
    options.seconds = 110.0;
    const RunReport report = RunHeadless(*arenaGame, options, [&](engine::Host& host) {
        auto& watch = host.GetScene().CreateObject("SettlementWatch").AddComponent<SettlementWatch>();
        watch.revivalFile = revival;
        watch.loseFile = lose;
        watch.seen = &seen;
    });
    EXPECT_EQ(seen.pricedOffer, 10) << "the first paid revival of a run";
    EXPECT_TRUE(seen.loseShown);
    EXPECT_TRUE(seen.playAgainLive) << "a purse short of the price leaves PLAY AGAIN alone";
    EXPECT_GE(report.game.revivalsPaid, 1);
    EXPECT_GE(report.game.runs, 2);
    for (const std::string& file : {revival, lose}) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

} // namespace
} // namespace arena
