#include "support/ViewTestBase.h"

#include "localization/LanguageLocale.h"
#include "localization/LocalizationManager.h"
#include "views/LevelUpView.h"
#include "views/PauseView.h"
#include "views/SettingsView.h"
#include "views/SettlementView.h"
#include "views/UILayer.h"
#include "views/WindowID.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

class LanguageSwitchTest : public ViewTestBase {
protected:
    using Visit = std::function<void(const std::string& window, const engine::SceneObject& root)>;

    /// Opens every window as the game opens it, one after the other, and hands each to `visit` once its
    /// labels are up: loading, the HUD, the starting choice, a level-up, the revival, the lose summary,
    /// the pause and the settings.
    void WalkAllWindows(const Visit& visit) {
        manager.OpenWindow(WindowID::LoadingView, UILayer::UI_TOP);
        ui.host.Step(1);
        visit("loading", manager.GetOpenedWindow(WindowID::LoadingView));
        manager.CloseWindow(WindowID::LoadingView, true);

        manager.OpenWindow(WindowID::HomeView, UILayer::OVERLAY);
        Run(1.5f);
        visit("home", manager.GetOpenedWindow(WindowID::HomeView));
        visit("starting choice", manager.GetOpenedWindow(WindowID::LevelUpView));
        Opened<LevelUpView>(WindowID::LevelUpView).OnSkillItemClick(0)();
        manager.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
        Run(1.5f);
        visit("level-up", manager.GetOpenedWindow(WindowID::LevelUpView));
        Opened<LevelUpView>(WindowID::LevelUpView).OnSkillItemClick(0)();

        manager.ShowSettlement(1);
        Run(SettlementView::FadeTime + 0.1f);
        visit("revival", manager.GetOpenedWindow(WindowID::SettlementView));
        Run(SettlementView::CountdownTime + SettlementView::FadeTime + SettlementView::CountUpTime + 0.2f);
        ASSERT_EQ(Opened<SettlementView>(WindowID::SettlementView).State(), 3);
        visit("lose", manager.GetOpenedWindow(WindowID::SettlementView));
        manager.CloseWindow(WindowID::SettlementView);

        ASSERT_TRUE(PauseView::Pause());
        ui.host.Step(1);
        visit("pause", manager.GetOpenedWindow(WindowID::PauseView));
        Opened<PauseView>(WindowID::PauseView).OnSettingsClick();
        ui.host.Step(1);
        visit("settings", manager.GetOpenedWindow(WindowID::SettingView));
        Opened<SettingsView>(WindowID::SettingView).OnBackClick();
        Opened<PauseView>(WindowID::PauseView).OnResumeClick();
        manager.CloseWindow(WindowID::HomeView);
    }

    /// The texts of the labels shown under `root`.
    static std::vector<std::string> ShownTexts(const engine::SceneObject& root) {
        std::vector<engine::Text*> labels;
        root.GetComponentsInChildren(labels);
        std::vector<std::string> texts;
        for (const engine::Text* label : labels) {
            if (label->IsActiveAndEnabled() && !label->GetText().empty()) {
                texts.push_back(label->GetText());
            }
        }
        return texts;
    }
};

// Every window is opened in English first, so each is built and cached with English labels; after a switch
// to Chinese (whose texts have no Latin letter) every window opened again shows Chinese alone.
TEST_F(LanguageSwitchTest, EveryWindowOpenedAfterASwitchShowsOnlyTheNewLanguage) {
    std::vector<std::string> walked;
    WalkAllWindows([&](const std::string& window, const engine::SceneObject& root) {
        walked.push_back(window);
        EXPECT_FALSE(ShownTexts(root).empty()) << window;
    });
    EXPECT_EQ(walked.size(), 8u);

    LocalizationManager::Instance().SetLocale(static_cast<std::int32_t>(LanguageLocale::zh));
    walked.clear();
    WalkAllWindows([&](const std::string& window, const engine::SceneObject& root) {
        walked.push_back(window);
        for (const std::string& text : ShownTexts(root)) {
            // The game's name is the same in every language.
            const bool latin = std::any_of(text.begin(), text.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            });
            EXPECT_TRUE(!latin || text == "POP ARENA") << window << " still shows \"" << text << "\"";
        }
    });
    EXPECT_EQ(walked.size(), 8u);
}

} // namespace
} // namespace game
