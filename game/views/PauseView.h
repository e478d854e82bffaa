#pragma once

#include "views/UIWindow.h"

#include "engine/ui/Button.h"

namespace game {

/// The pause panel a desktop player opens with Esc (or the gamepad's Start) during a run: Resume,
/// Settings and Quit. It pauses the game the way the level-up choice does, and only over the HUD itself,
/// never over another window that waits for the player.
class PauseView : public engine::Cloneable<PauseView, UIWindow> {
public:
    engine::Ref<engine::Button> _BtnResume;
    engine::Ref<engine::Button> _BtnSettings;
    engine::Ref<engine::Button> _BtnQuit;

    /// The HUD is up and no other window is open over it (loading, level-up, settlement, pause, settings).
    static bool CanPause();
    /// Pauses the game and opens the panel on the top layer, when `CanPause`; whether it did.
    static bool Pause();
    /// The player's "back" (Esc, Start or B): the settings panel returns to this one, this one resumes.
    /// Whether a panel was open.
    static bool Back();
    /// Esc or Start: back when a panel is open, else pause.
    static void Toggle();

    /// Closes the panel and resumes the game.
    void OnResumeClick();
    /// Swaps the panel for the settings panel; the game stays paused.
    void OnSettingsClick();
    /// Ends the application as closing the window does.
    void OnQuitClick();

    void Awake() override;
    /// Puts the keyboard and gamepad focus on Resume.
    void OnWindowOpen() override;
    auto Refs() { return std::tie(_BtnResume, _BtnSettings, _BtnQuit); }

    static void Build(engine::SceneObject& root);
};

} // namespace game
