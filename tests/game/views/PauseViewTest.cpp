/*
 * Launches the game in a test scene and drives its pause and settings panels through keys,
 * gamepad, touch and direct button submits. SetUp runs past loading to the first level-up choice;
 * Choose makes that choice, which a pause needs; Settings then pauses and opens the settings
 * panel, so it has to come after Choose. Results are read from the window manager, from the
 * focused button and from the shared events list, which collects "pause" and "resume" in order.
 * The later tests follow the settings switches into the stored profile, the sound, the vibration
 * calls and the labels of open windows.
 */
#include "support/ViewTestBase.h"

#include "data/CommonDataCollection.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "localization/Localization.h"
#include "localization/LocalizationManager.h"
#include "run/GameManager.h"
#include "sound/SoundManager.h"
#include "views/HomeView.h"
#include "views/LevelUpView.h"
#include "views/PanelKit.h"
#include "views/PauseView.h"
#include "views/ProgressBar.h"
#include "views/SettingsView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/ViewPrefabs.h"
#include "views/WindowID.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/SocialSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

/// A launched game past its loading screen: the HUD is up and the first level-up choice waits.
class PauseViewTest : public ViewTestBase {
protected:
    // A failed assertion here keeps the test body from running, so each test can rely on the HUD
    // being up, loading being gone and the choice waiting. The events of the launch are dropped at
    // the end so that tests compare only their own.
    void SetUp() override {
        ViewTestBase::SetUp();
        ui.host.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
        Run(3.3f);
        ASSERT_TRUE(manager.IsOpen(WindowID::HomeView));
        ASSERT_FALSE(manager.IsOpen(WindowID::LoadingView));
        ASSERT_TRUE(manager.IsOpen(WindowID::LevelUpView));
        events.clear();
    }
    /// The first choice made: the run is going.
    void Choose() {
        // OnSkillItemClick(0) returns the handler for the first item, and the second pair of
        // parentheses runs it.
        manager.GetOpenedWindowComponent<LevelUpView>(WindowID::LevelUpView)->OnSkillItemClick(0)();
        ui.host.Step(1);
        // Anything recorded before this point is forgotten, including events from a test's steps
        // before Choose.
        events.clear();
    }
    // One frame with the key down and one with it up, so that a second Press of the same key
    // counts as a new press and not as holding it.
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        ui.host.Step(1);
        Input::SetKey(key, false);
        ui.host.Step(1);
    }
    // The same two frames for a pad button.
    void Press(GamepadButton button) {
        Input::SetGamepadButton(button, true);
        ui.host.Step(1);
        Input::SetGamepadButton(button, false);
        ui.host.Step(1);
    }
    /// The label of the focused button.
    static std::string Focused() {
        // With nothing focused the cast of a null pointer gives null again, so both that and a
        // focused element that is no button read as "none".
        auto* button = dynamic_cast<engine::Button*>(engine::UISystem::Current().Focused());
        return button != nullptr ? PanelKit::LabelOf(*button).GetText() : "none";
    }
    // Needs a run that Esc can pause, so call Choose first. It leaves one "pause" in events and
    // the settings open in place of the pause panel.
    SettingsView& Settings() {
        Press(KeyCode::Escape);
        manager.GetOpenedWindowComponent<PauseView>(WindowID::PauseView)->OnSettingsClick();
        ui.host.Step(1);
        SettingsView* view = manager.GetOpenedWindowComponent<SettingsView>(WindowID::SettingView);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST_F(PauseViewTest, EscPausesTheRunAndEscAgainResumes) {
    Choose();
    Press(KeyCode::Escape);
    EXPECT_TRUE(manager.IsOpenAtLayer(WindowID::PauseView, UILayer::UI_TOP));
    // The list grows through the whole test, so each comparison also shows that nothing extra was
    // sent since the last one.
    EXPECT_EQ(events, std::vector<std::string>{"pause"});
    Press(KeyCode::Escape);
    EXPECT_FALSE(manager.IsOpen(WindowID::PauseView));
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));

    Press(GamepadButton::Start);
    EXPECT_TRUE(manager.IsOpen(WindowID::PauseView)) << "the pad's Start pauses too";
    Press(GamepadButton::B);
    EXPECT_FALSE(manager.IsOpen(WindowID::PauseView)) << "and B backs out";
    // B only closes an open panel. The unchanged list two lines down shows that this press sent no
    // event either.
    Press(GamepadButton::B);
    EXPECT_FALSE(manager.IsOpen(WindowID::PauseView)) << "B never pauses";
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(PauseViewTest, TheHudsPauseButtonPausesForTouchAndMouseButNotForKeys) {
    Choose();
    HomeView& home = *manager.GetOpenedWindowComponent<HomeView>(WindowID::HomeView);
    // An arrow and Return would focus and press a button in a panel; over the HUD they must do
    // neither, or steering would pause the run.
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(engine::UISystem::Current().Focused(), nullptr) << "the keys keep steering the hero";
    EXPECT_TRUE(events.empty());

    const auto& rect = *home._BtnPause->GetComponent<engine::RectTransform>();
    glm::vec2 corners[4];
    rect.CanvasCorners(corners);
    // Corners are in canvas units and Tap takes screen pixels, so the button's centre is converted
    // first.
    ui.Tap(rect.GetCanvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f));
    EXPECT_TRUE(manager.IsOpen(WindowID::PauseView));
    EXPECT_EQ(events, std::vector<std::string>{"pause"});
}

TEST_F(PauseViewTest, LeavingTheWindowPausesTheRunUntilThePlayerResumes) {
    Choose();
    ui.host.SetApplicationPaused(true);
    EXPECT_TRUE(manager.IsOpen(WindowID::PauseView));
    ui.host.SetApplicationPaused(false);
    ui.host.Step(1);
    EXPECT_TRUE(manager.IsOpen(WindowID::PauseView)) << "coming back leaves the choice to the player";
    // One "pause" and no "resume": returning to the application sends nothing by itself.
    EXPECT_EQ(events, std::vector<std::string>{"pause"});
}

TEST_F(PauseViewTest, NoPauseOverTheLevelUpChoiceOrTheSettlement) {
    // Choose has not been called yet, so the level-up window is still open and must hold off both
    // Esc and the application's own pause.
    Press(KeyCode::Escape);
    ui.host.SetApplicationPaused(true);
    EXPECT_FALSE(manager.IsOpen(WindowID::PauseView)) << "the level-up choice waits for the player";
    ui.host.SetApplicationPaused(false);
    Choose();
    manager.ShowSettlement(1);
    Press(KeyCode::Escape);
    Press(GamepadButton::Start);
    EXPECT_FALSE(manager.IsOpen(WindowID::PauseView)) << "the settlement waits for the player";
    // Choose cleared the list, so this covers the settlement part of the test; the part before it
    // is checked through the window alone.
    EXPECT_TRUE(events.empty());
}

TEST_F(PauseViewTest, KeysWalkThePanelsResumeSettingsBackAndQuit) {
    Choose();
    Press(KeyCode::Escape);
    EXPECT_EQ(Focused(), "RESUME") << "the panel opens with Resume focused";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "SETTINGS");
    Press(KeyCode::Return);
    EXPECT_TRUE(manager.IsOpen(WindowID::SettingView));
    // The settings replace the pause panel instead of lying over it, so Esc has to open that panel
    // again.
    EXPECT_FALSE(manager.IsOpen(WindowID::PauseView));
    EXPECT_EQ(events, std::vector<std::string>{"pause"}) << "the game stays paused in the settings";
    Press(KeyCode::Escape);
    EXPECT_TRUE(manager.IsOpen(WindowID::PauseView)) << "Esc in the settings goes back to the pause panel";
    EXPECT_EQ(Focused(), "SETTINGS") << "with the focus where the player left";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "QUIT");
    // A value far below the limit checked afterwards, so the check passes only if quitting writes
    // a new time.
    CommonDataCollection::SetOfflineTimestamp(5);
    Press(KeyCode::Space);
    EXPECT_TRUE(ui.host.QuitRequested());
    EXPECT_GT(CommonDataCollection::OfflineTimestamp(), 1'700'000'000)
        << "quitting stores the offline moment";
}

TEST_F(PauseViewTest, ResumeButtonClosesAndResumes) {
    Choose();
    Press(KeyCode::Escape);
    // Submits the button directly, without focus or key handling, to test what the button itself
    // does.
    manager.GetOpenedWindowComponent<PauseView>(WindowID::PauseView)->_BtnResume->OnSubmit();
    EXPECT_FALSE(manager.IsOpen(WindowID::PauseView));
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
}

// The aim-assist switch is the last row, under full screen and over Back, and the keys reach and press it.
TEST_F(PauseViewTest, TheKeysReachTheAimAssistSwitchUnderFullScreen) {
    Choose();
    SettingsView& view = Settings();
    // Five steps down from the row that has the focus when the panel opens. A row added or removed
    // above the switch changes this count.
    for (int row = 0; row < 5; ++row) {
        Press(KeyCode::DownArrow);
    }
    EXPECT_EQ(engine::UISystem::Current().Focused(), view._AimAssist.button.Get());
    Press(KeyCode::Return);
    // The switch starts on, so a single press turns it off, in the profile as well as on its
    // label.
    EXPECT_FALSE(CommonDataCollection::AimAssistOn());
    EXPECT_EQ(view._AimAssist.state->GetText(), "OFF");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(engine::UISystem::Current().Focused(), view._FullScreen.button.Get());
    // The focus is on full screen again: the first step returns to the aim-assist switch and the
    // second reaches Back.
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "BACK");
}

TEST_F(PauseViewTest, SwitchesAreStoredInTheProfileAndApplied) {
    // Selects SDL's dummy audio driver, so the device output works on a machine without sound
    // hardware. It must be set before the mixer below opens its device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(ui.host.AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Device).IsAudible());
    SoundManager& sound = SoundManager::Instance();
    // A level other than 1, so that the check after switching the music back on shows the earlier
    // level returning and not just full volume.
    sound.SetMusicPitch(0.5f);
    sound.PlayMusic(Musics::BGM_MAIN);
    Choose();
    SettingsView& view = Settings();
    EXPECT_EQ(view._Music.state->GetText(), "ON");
    EXPECT_FALSE(view._Music.offCover->GetSceneObject().ActiveSelf());

    view._Music.button->OnSubmit();
    view._Sound.button->OnSubmit();
    // A frame passes between the switch and the reading of the music player's volume.
    ui.host.Step(1);
    EXPECT_FALSE(CommonDataCollection::MusicOn());
    EXPECT_FALSE(CommonDataCollection::SoundOn());
    EXPECT_EQ(view._Music.state->GetText(), "OFF");
    EXPECT_TRUE(view._Music.offCover->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(sound.musicPlayer->Volume(), 0.0f);
    // An effect started while sound is off still yields a source, only at volume 0.
    EXPECT_FLOAT_EQ(sound.PlayEffect(Effects::POP)->Volume(), 0.0f);
    view._Music.button->OnSubmit();
    ui.host.Step(1);
    EXPECT_FLOAT_EQ(sound.musicPlayer->Volume(), 0.5f);

    // Counts the recorded platform calls that end in ".vibrate". The checks compare counts, so
    // calls made earlier in the test do not matter.
    const auto vibrations = [] {
        const auto& calls = engine::AndroidBridge::RecentCalls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.ends_with(".vibrate"); });
    };
    view._Vibration.button->OnSubmit();
    EXPECT_FALSE(CommonDataCollection::VibrationOn());
    const auto before = vibrations();
    manager.Vibrate(50);
    EXPECT_EQ(vibrations(), before) << "no vibration while it is off";
    view._Vibration.button->OnSubmit();
    EXPECT_TRUE(CommonDataCollection::VibrationOn());
    // The count was taken with vibration off and did not move for Vibrate(50), so the one extra
    // call comes from the switch itself.
    EXPECT_EQ(vibrations(), before + 1) << "switching it on lets the player feel it";

    view._FullScreen.button->OnSubmit();
    EXPECT_EQ(view._FullScreen.state->GetText(), "OFF") << "a run without a window has no full screen";

    EXPECT_EQ(view._AimAssist.state->GetText(), "ON");
    view._AimAssist.button->OnSubmit();
    EXPECT_FALSE(CommonDataCollection::AimAssistOn());
    EXPECT_EQ(view._AimAssist.state->GetText(), "OFF");
    EXPECT_TRUE(view._AimAssist.offCover->GetSceneObject().ActiveSelf());

    view.OnBackClick();
    // Starts the profile again, so the values below come from storage. Music and vibration were
    // pressed twice and are back on; sound and aim assist were pressed once and stay off.
    data.Restart();
    EXPECT_TRUE(CommonDataCollection::MusicOn());
    EXPECT_FALSE(CommonDataCollection::SoundOn()) << "the switches outlive the launch";
    EXPECT_TRUE(CommonDataCollection::VibrationOn());
    EXPECT_FALSE(CommonDataCollection::AimAssistOn());
}

TEST_F(PauseViewTest, TheLanguageSwitchRelabelsEveryOpenWindowAtOnce) {
    Choose();
    SettingsView& view = Settings();
    const std::vector<LanguageLocale> languages = SettingsView::Languages();
    EXPECT_EQ(languages.size(), 6u) << "every column of the table names its language";
    // Finds the title by its place in the panel's hierarchy. If the layout changes, the assertion
    // on its text below stops the test before it checks the wrong label.
    engine::Text& title = *view.GetTransform()
                               .Children()[1]
                               ->Children()[0]
                               ->Children()[0]
                               ->GetSceneObject()
                               .GetComponent<engine::Text>();
    ASSERT_EQ(title.GetText(), "SETTINGS");
    HomeView& home = *manager.GetOpenedWindowComponent<HomeView>(WindowID::HomeView);

    view._BtnLanguage->OnSubmit();
    EXPECT_EQ(CommonDataCollection::LanguageLocale(), static_cast<std::int32_t>(LanguageLocale::zh));
    // The same Text object as before the switch, so the open panel was relabelled in place and not
    // rebuilt.
    EXPECT_EQ(title.GetText(), "设置");
    EXPECT_EQ(PanelKit::LabelOf(*view._BtnLanguage).GetText(), "中文");
    EXPECT_EQ(view._Music.state->GetText(), "开");
    EXPECT_EQ(home._PBLevel->_Label->GetText(), "等级 1") << "the HUD under the panel follows";

    // Starts at 1 because one press was made above: with six languages, five more make a full
    // round back to English.
    for (std::size_t i = 1; i < languages.size(); ++i) {
        view._BtnLanguage->OnSubmit();
    }
    EXPECT_EQ(Localization::CurrentLocaleAlias(), LanguageLocale::en) << "after the last comes the first";
    EXPECT_EQ(title.GetText(), "SETTINGS");
    // Chinese again, this time before the pause panel is reopened, so the check below concerns a
    // panel that was closed during the switch.
    view._BtnLanguage->OnSubmit();
    view.OnBackClick();
    auto& pause = *manager.GetOpenedWindowComponent<PauseView>(WindowID::PauseView);
    EXPECT_EQ(PanelKit::LabelOf(*pause._BtnResume).GetText(), "继续游戏")
        << "a panel opened later follows too";
}

} // namespace
} // namespace game
