#pragma once

#include "localization/LanguageLocale.h"
#include "views/UIWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <vector>

namespace game {

/// The settings panel, opened from the pause panel: switches for music, sound and vibration (kept in the
/// profile and applied at once), the language (kept in the profile; every localized label follows at
/// once), full screen and aim assist (kept in the profile; the hero reads it before each throw). Back
/// returns to the pause panel.
class SettingsView : public engine::Cloneable<SettingsView, UIWindow> {
public:
    /// One switch: its button, the ON/OFF label on it, and the grey cover shown while it is off.
    struct Switch {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> state;
        engine::Ref<engine::UiImage> offCover;

        auto Refs() { return std::tie(button, state, offCover); }
    };

    Switch _Music;
    Switch _Sound;
    Switch _Vibration;
    Switch _FullScreen;
    Switch _AimAssist;
    engine::Ref<engine::Button> _BtnLanguage;
    engine::Ref<engine::Button> _BtnBack;

    /// The languages the localization table has texts for, in the table's order.
    static std::vector<LanguageLocale> Languages();

    void OnMusicClick();
    void OnSoundClick();
    void OnVibrationClick();
    /// The next language of `Languages`, after the last the first.
    void OnLanguageClick();
    /// Full screen on or off; a run without a window has nothing to change.
    void OnFullScreenClick();
    void OnAimAssistClick();
    /// Back to the pause panel, the game still paused.
    void OnBackClick();

    void Awake() override;
    /// Shows the stored switches and puts the focus on the first.
    void OnWindowOpen() override;
    auto Refs() {
        return std::tie(_Music, _Sound, _Vibration, _FullScreen, _AimAssist, _BtnLanguage, _BtnBack);
    }

    static void Build(engine::SceneObject& root);

private:
    /// Every switch shows what is in force now.
    void Refresh();
    static void Show(Switch& item, bool on);
};

} // namespace game
