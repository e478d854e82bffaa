/*
 * Builds the settings panel and applies its switches. A click handler changes the stored or live
 * value and then calls Refresh, which reads the values back from the profile and the window, so
 * the view keeps no copy of a switch's state. Build makes the rows and fills the view's
 * references, Awake binds the buttons that are set, and OnWindowOpen refreshes before the player
 * sees the switches. OnBackClick saves the profile and hands over to the pause panel.
 */
#include "views/SettingsView.h"

#include "data/AutoCsvReaderManager.h"
#include "data/CommonDataCollection.h"
#include "localization/LocalizationManager.h"
#include "sound/Haptics.h"
#include "sound/Vibration.h"
#include "views/PanelKit.h"
#include "views/PauseView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Window.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <array>
#include <string>

namespace game {

namespace {

// Each language names itself in this row of the table; a language without its name is not offered.
const std::string LanguageNameKey = "UI_LANGUAGE_NAME";

const std::string& Column(const LocalizationCSVAutoModel& row, LanguageLocale language) {
    switch (language) {
    case LanguageLocale::en:
        return row.en;
    case LanguageLocale::zh:
        return row.zh;
    case LanguageLocale::fr:
        return row.fr;
    case LanguageLocale::de:
        return row.de;
    case LanguageLocale::es:
        return row.es;
    case LanguageLocale::jp:
        return row.jp;
    }
    // Reached only by a value outside the cases above; it reads as English.
    return row.en;
}

engine::Window* GameWindow() {
    return engine::Host::Current().GetSubsystem<engine::Window>();
}

} // namespace

std::vector<LanguageLocale> SettingsView::Languages() {
    std::vector<LanguageLocale> languages;
    const auto& table = AutoCsvReaderManager::Instance().LocalizationCSVAutoModelDic();
    const auto row = table.find(LanguageNameKey);
    for (const LanguageLocale language : {LanguageLocale::en, LanguageLocale::zh, LanguageLocale::fr,
                                          LanguageLocale::de, LanguageLocale::es, LanguageLocale::jp}) {
        // Without the name row only English is offered, so the list still has an entry. With it, a
        // language whose cell is empty is left out.
        if (row == table.end() ? language == LanguageLocale::en : !Column(row->second, language).empty()) {
            languages.push_back(language);
        }
    }
    return languages;
}

void SettingsView::OnMusicClick() {
    // The sound manager follows the profile's switches from its next update.
    CommonDataCollection::SetMusicOn(!CommonDataCollection::MusicOn());
    Refresh();
}

void SettingsView::OnSoundClick() {
    CommonDataCollection::SetSoundOn(!CommonDataCollection::SoundOn());
    Refresh();
}

void SettingsView::OnVibrationClick() {
    const bool on = !CommonDataCollection::VibrationOn();
    // Stored before the buzz, so a check of the switch during Vibrate already finds it on.
    CommonDataCollection::SetVibrationOn(on);
    if (on) {
        // Let the player feel what was switched on.
        Haptics::Vibrate(Vibration::MEDIUM);
    }
    Refresh();
}

void SettingsView::OnLanguageClick() {
    const std::vector<LanguageLocale> languages = Languages();
    const LanguageLocale current = LocalizationManager::Instance().CurrentLang();
    auto at = std::find(languages.begin(), languages.end(), current);
    // With English, French and Japanese offered, French leads to Japanese and Japanese back to
    // English; a current language that is not offered also leads to English. The end test comes
    // first, so the iterator is never advanced past the end.
    const LanguageLocale next =
        at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
    LocalizationManager::Instance().SetLocale(static_cast<std::int32_t>(next));
    Refresh();
}

void SettingsView::OnFullScreenClick() {
    if (engine::Window* window = GameWindow()) {
        // The new mode is derived from what the window reports, not from what the switch shows,
        // and Refresh asks the window again afterwards.
        window->SetFullScreen(!window->IsFullScreen());
    }
    Refresh();
}

void SettingsView::OnAimAssistClick() {
    CommonDataCollection::SetAimAssistOn(!CommonDataCollection::AimAssistOn());
    Refresh();
}

void SettingsView::OnBackClick() {
    // The switches follow the profile's write throttle; leaving the panel keeps them for good.
    CommonDataCollection::Instance().Save();
    UIManager& ui = UIManager::Instance();
    ui.CloseWindow(WindowID::SettingView, false);
    ui.OpenWindow(WindowID::PauseView, UILayer::UI_TOP);
    // Opening the pause panel puts the focus on Resume through PauseView::OnWindowOpen. Moving it
    // after OpenWindow returns the player to the button they came in by; done earlier, the move
    // could be overridden.
    if (auto* pause = ui.GetOpenedWindowComponent<PauseView>(WindowID::PauseView)) {
        engine::UISystem::Current().SetFocused(pause->_BtnSettings.Get());
    }
}

void SettingsView::Awake() {
    UIManager& ui = UIManager::Instance();
    // Skips a reference that is not set, so a panel lacking one of the controls still gets the
    // others bound.
    const auto bind = [&ui](engine::Ref<engine::Button>& button, UIManager::Callback onClick) {
        if (button) {
            ui.BindBtnEvent(*button, std::move(onClick));
        }
    };
    bind(_Music.button, [this] { OnMusicClick(); });
    bind(_Sound.button, [this] { OnSoundClick(); });
    bind(_Vibration.button, [this] { OnVibrationClick(); });
    bind(_BtnLanguage, [this] { OnLanguageClick(); });
    bind(_FullScreen.button, [this] { OnFullScreenClick(); });
    bind(_AimAssist.button, [this] { OnAimAssistClick(); });
    bind(_BtnBack, [this] { OnBackClick(); });
}

void SettingsView::OnWindowOpen() {
    Refresh();
    engine::UISystem::Current().SetFocused(_Music.button.Get());
}

void SettingsView::Refresh() {
    Show(_Music, CommonDataCollection::MusicOn());
    Show(_Sound, CommonDataCollection::SoundOn());
    Show(_Vibration, CommonDataCollection::VibrationOn());
    const engine::Window* window = GameWindow();
    // A run without a window shows the switch as off.
    Show(_FullScreen, window != nullptr && window->IsFullScreen());
    Show(_AimAssist, CommonDataCollection::AimAssistOn());
}

void SettingsView::Show(Switch& item, bool on) {
    if (engine::Text* state = item.state.Get()) {
        // Swapping the key as well as the text keeps the state word right when the language
        // changes later.
        PanelKit::Localize(*state, on ? "UI_ON" : "UI_OFF");
    }
    if (engine::UiImage* cover = item.offCover.Get()) {
        cover->GetSceneObject().SetActive(!on);
    }
}

namespace {

/// A row of the panel: its localized name on the left, and its control's place on the right.
ViewLayout RowControl(engine::Transform& panel, const ViewLayout& rows, int index, const std::string& key) {
    // Rows run downward from index 0: a firstY of 200 and a spacing of 80 would put row 2 at 200 -
    // 160 = 40.
    const float y = rows.Number("firstY") - static_cast<float>(index) * rows.Number("spacing");
    engine::Text& name =
        ViewKit::AddLabel(panel, key, {0.5f, 0.5f}, rows.Vec2("nameSize"), {rows.Number("nameX"), y},
                          rows.Number("nameFontSize"), rows.Colour("nameColor"));
    name.SetAlignment(engine::TextAnchor::MiddleLeft);
    PanelKit::Localize(name, key);
    // The control's place is put together in the shape of a layout section, so the calls that take
    // sections from the layout file accept it unchanged. Its y is the name's y, which keeps the
    // two on one line.
    nlohmann::json control = {{"anchor", {0.5, 0.5}},
                              {"size", {rows.Vec2("controlSize").x, rows.Vec2("controlSize").y}},
                              {"position", {rows.Number("controlX"), y}}};
    return ViewLayout(std::move(control), rows.File());
}

SettingsView::Switch AddSwitch(engine::Transform& panel, const ViewLayout& rows, int index,
                               const std::string& key) {
    const ViewLayout at = RowControl(panel, rows, index, key);
    engine::UiImage& image = ViewKit::AddImage(panel, "button_green", at);
    // The button is assembled by hand because the cover has to be created between the image and
    // the label; ViewKit::AddButton brings a label of its own.
    auto& button = image.GetSceneObject().AddComponent<engine::Button>();
    // The grey cover lies under the label, so OFF reads on it as ON does on green.
    const glm::vec2 size = at.Vec2("size");
    engine::UiImage& cover =
        ViewKit::AddImage(image.GetTransform(), "button_gray", {0.5f, 0.5f}, size, {0, 0});
    // The cover lies over the button's image, so it must let the pointer through or an OFF switch
    // could not be clicked on again.
    cover.SetRaycastTarget(false);
    const ViewLayout style = ViewKit::Style().Section("button");
    // The label scales with its control: a height of 60 and a labelFontScale of 0.5 would give a
    // font size of 30.
    engine::Text& state = ViewKit::AddLabel(
        image.GetTransform(), "Label", {0.5f, 0.5f}, size - style.Vec2("labelInset"),
        style.Vec2("labelOffset"), size.y * style.Number("labelFontScale"), style.Colour("labelColor"));
    return {&button, &state, &cover};
}

} // namespace

void SettingsView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::SettingView);
    engine::Transform& panel = PanelKit::AddFrame(root, layout, "UI_SETTINGS");
    auto& view = root.AddComponent<SettingsView>();

    const ViewLayout rows = layout.Section("rows");
    // A row's height comes from its index alone, so each row needs its own; the language row takes
    // 3 between the switches.
    view._Music = AddSwitch(panel, rows, 0, "UI_MUSIC");
    view._Sound = AddSwitch(panel, rows, 1, "UI_SOUND");
    view._Vibration = AddSwitch(panel, rows, 2, "UI_VIBRATION");
    engine::Button& language =
        ViewKit::AddButton(panel, "button_blue", "", RowControl(panel, rows, 3, "UI_LANGUAGE"));
    // The label's key is the row in which each language names itself, so the button shows the
    // current language's name and follows SetLocale through its localizer. That is why
    // OnLanguageClick does not touch the label.
    PanelKit::Localize(PanelKit::LabelOf(language), LanguageNameKey);
    view._BtnLanguage = &language;
    view._FullScreen = AddSwitch(panel, rows, 4, "UI_FULL_SCREEN");
    view._AimAssist = AddSwitch(panel, rows, 5, "UI_AIM_ASSIST");

    engine::Button& back = ViewKit::AddButton(panel, "button_orange", "", layout.Section("back"));
    PanelKit::Localize(PanelKit::LabelOf(back), "UI_BACK");
    view._BtnBack = &back;
}

} // namespace game
