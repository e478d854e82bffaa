#include "support/TempDataDir.h"

#include "app/arena/HeadlessRunner.h"
#include "app/common/ArenaOptions.h"
#include "data/CommonDataCollection.h"
#include "localization/Localization.h"
#include "views/LoadingView.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace arena {
namespace {

TEST(RunLanguage, TheCommandLineNamesTheRunsLanguage) {
    const char* argv[] = {"pop-arena", "--headless", "--language", "jp"};
    ArenaOptions options;
    ASSERT_FALSE(ParseArenaOptions(4, const_cast<char**>(argv), options).has_value());
    EXPECT_EQ(options.language, "jp");
}

/// The loading screen's label as the first frame after the loading view's start shows it.
class LoadingLabel : public engine::Component {
public:
    std::string* seen = nullptr;
    void Update() override {
        game::UIManager& ui = game::UIManager::Instance();
        if (seen->empty() && ui.IsOpen(game::WindowID::LoadingView)) {
            *seen = ui.GetOpenedWindowComponent<game::LoadingView>(game::WindowID::LoadingView)
                        ->_Label->GetText();
        }
    }
};

// A first launch takes the device's language; a run that names one starts in it instead, from the loading
// screen on, and keeps it in the profile.
TEST(RunLanguage, AFirstLaunchStartsInTheNamedLanguageAndKeepsItInTheProfile) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    ArenaOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = 1.0;
    options.language = "de";
    std::string loading;
    RunHeadless(*arenaGame, options, [&loading](engine::Host& host) {
        host.GetScene().CreateObject("LoadingLabel").AddComponent<LoadingLabel>().seen = &loading;
    });
    EXPECT_EQ(loading, "LADEN...");
    EXPECT_EQ(game::Localization::CurrentLocale(), 3);
    EXPECT_EQ(game::CommonDataCollection::LanguageLocale(), 3);
}

TEST(RunLanguage, AnUnknownLanguageIsRefused) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    engine::Host host;
    EXPECT_THROW(arenaGame->Start(host, {.language = "xx"}), engine::ArgumentError);
}

} // namespace
} // namespace arena
