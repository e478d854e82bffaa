/*
 * Decides when a run may be paused and moves the player between the game, the pause panel and the
 * settings panel. Pause publishes GamePause and opens the panel; OnResumeClick closes it and
 * publishes GameResume, so the two messages bracket the pause. Build creates the buttons and
 * stores them in the view, and Awake binds those that are set when it runs.
 */
#include "views/PauseView.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "views/PanelKit.h"
#include "views/SettingsView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"

#include <array>
#include <string>

namespace game {

bool PauseView::CanPause() {
    const UIManager& ui = UIManager::Instance();
    if (!ui.IsOpen(WindowID::HomeView)) {
        return false;
    }
    // One open window from this list is enough to refuse. PauseView is in it too, so a second
    // Pause cannot publish GamePause again while the panel is up.
    for (const std::string* id :
         {&WindowID::LoadingView, &WindowID::CommonLoadingView, &WindowID::LevelUpView,
          &WindowID::SettlementView, &WindowID::PauseView, &WindowID::SettingView}) {
        if (ui.IsOpen(*id)) {
            return false;
        }
    }
    return true;
}

bool PauseView::Pause() {
    if (!CanPause()) {
        return false;
    }
    MessageBus::Instance().Publish(GamePause{});
    UIManager::Instance().OpenWindow(WindowID::PauseView, UILayer::UI_TOP);
    return true;
}

bool PauseView::Back() {
    UIManager& ui = UIManager::Instance();
    // Settings comes first because it takes the pause panel's place: backing out of it leads to
    // the pause panel, and the next back resumes.
    if (auto* settings = ui.GetOpenedWindowComponent<SettingsView>(WindowID::SettingView)) {
        settings->OnBackClick();
        return true;
    }
    if (auto* pause = ui.GetOpenedWindowComponent<PauseView>(WindowID::PauseView)) {
        pause->OnResumeClick();
        return true;
    }
    return false;
}

void PauseView::Toggle() {
    // Pause runs only when Back found nothing to close, so one press never closes a panel and
    // pauses again.
    if (!Back()) {
        Pause();
    }
}

void PauseView::OnResumeClick() {
    UIManager::Instance().CloseWindow(WindowID::PauseView, false);
    MessageBus::Instance().Publish(GameResume{});
}

void PauseView::OnSettingsClick() {
    UIManager& ui = UIManager::Instance();
    // No GameResume goes out here, unlike in OnResumeClick, which is what keeps the game paused
    // during the swap.
    ui.CloseWindow(WindowID::PauseView, false);
    ui.OpenWindow(WindowID::SettingView, UILayer::UI_TOP);
}

void PauseView::OnQuitClick() {
    engine::Host::Current().Quit();
}

void PauseView::Awake() {
    UIManager& ui = UIManager::Instance();
    if (_BtnResume) {
        ui.BindBtnEvent(*_BtnResume, [this] { OnResumeClick(); });
    }
    if (_BtnSettings) {
        ui.BindBtnEvent(*_BtnSettings, [this] { OnSettingsClick(); });
    }
    if (_BtnQuit) {
        ui.BindBtnEvent(*_BtnQuit, [this] { OnQuitClick(); });
    }
}

void PauseView::OnWindowOpen() {
    engine::UISystem::Current().SetFocused(_BtnResume.Get());
}

void PauseView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::PauseView);
    engine::Transform& panel = PanelKit::AddFrame(root, layout, "UI_PAUSED");
    auto& view = root.AddComponent<PauseView>();
    struct Entry {
        const char* section;
        const char* sprite;
        const char* key;
        engine::Ref<engine::Button>* field;
    };
    const std::array<Entry, 3> buttons{{{"resume", "button_green", "UI_RESUME", &view._BtnResume},
                                        {"settings", "button_blue", "UI_SETTINGS", &view._BtnSettings},
                                        {"quit", "button_orange", "UI_QUIT", &view._BtnQuit}}};
    for (const Entry& entry : buttons) {
        // The button starts with an empty label; Localize gives it its text and key in the next
        // step.
        engine::Button& button = ViewKit::AddButton(panel, entry.sprite, "", layout.Section(entry.section));
        PanelKit::Localize(PanelKit::LabelOf(button), entry.key);
        *entry.field = &button;
    }
}

} // namespace game
