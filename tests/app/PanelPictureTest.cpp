/*
 * Drives a real headless game run with scripted key presses and captures four screens to PNG
 * files. The test fills a component's step list with timed actions: key presses, window checks
 * that set flags, and screenshot requests. As the run advances, the component performs those steps
 * in list order. Once the run returns, the test checks the flags and the files. The flags are
 * locals captured by reference, so the run has to end before they leave scope.
 */
#include "support/PictureRun.h"
#include "support/TempDataDir.h"

#include "app/arena/HeadlessRunner.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arena {
namespace {

/// Plays keys at moments of game time, one step a frame, as a player at the keyboard would.
class KeyScript : public engine::Component {
public:
    struct Step {
        double at;
        std::function<void()> action;
    };
    // Must be in ascending order of time: Update looks at the next step alone, so an early step
    // placed after a late one waits for it.
    std::vector<Step> steps;

    void Update() override {
        // Keys pressed by an earlier step are released before a new one runs, so a press lasts
        // until the next Update. The second of two DownArrow steps therefore goes down again as a
        // fresh press.
        for (engine::KeyCode key : held) {
            engine::Input::SetKey(key, false);
        }
        held.clear();
        // An if rather than a loop: when a slow frame passes both 3.02 and 3.06, the second step
        // runs in the following frame and the two presses stay apart.
        if (next < steps.size() && engine::Time::TimeSinceStart() >= steps[next].at) {
            steps[next++].action();
        }
    }
    // Presses nothing itself; it returns the action for a step. The action keeps this component's
    // address, so it must run while the component is alive.
    std::function<void()> Press(engine::KeyCode key) {
        return [this, key] {
            engine::Input::SetKey(key, true);
            held.push_back(key);
        };
    }

private:
    std::vector<engine::KeyCode> held;
    std::size_t next = 0;
};

/// The focus on the level-up cards, then the pause and settings panels over a real run's HUD and arena,
/// all reached with the keyboard; the pictures go to the temporary folder for the README.
TEST(PanelPictures, FocusOnTheCardsThenPauseAndSettingsInEnglishAndChinese) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string pause = (folder / "pop-ui-pause.png").string();
    const std::string settings = (folder / "pop-ui-settings.png").string();
    const std::string chinese = (folder / "pop-ui-settings-zh.png").string();
    const std::string cards = (folder / "pop-ui-levelup-focus.png").string();
    // A picture left by an earlier run would satisfy the existence checks at the end.
    for (const std::string& file : {cards, pause, settings, chinese}) {
        std::filesystem::remove(file);
    }
    // The last step is at 8.2, which leaves 0.8 s of the run for any delayed steps and the final
    // picture.
    const ArenaOptions options = testsupport::PictureRun(9.0);
    bool levelUpShown = false;
    bool pausedShown = false;
    bool settingsShown = false;
    const auto extras = [&](engine::Host& host) {
        auto& script = host.GetScene().CreateObject("KeyScript").AddComponent<KeyScript>();
        const auto shot = [&host](const std::string& file) {
            // The file name is copied because the action runs long after this call has returned;
            // the host is held by reference.
            return [&host, file] { host.GetSubsystem<engine::Renderer>()->RequestScreenshot(file); };
        };
        using engine::KeyCode;
        script.steps = {
            {3.02, script.Press(KeyCode::DownArrow)},
            {3.06, script.Press(KeyCode::DownArrow)},
            {3.08, [&] { levelUpShown = game::UIManager::Instance().IsOpen(game::WindowID::LevelUpView); }},
            {3.1, shot(cards)},
            {7.0, script.Press(KeyCode::Escape)},
            {7.1, [&] { pausedShown = game::UIManager::Instance().IsOpen(game::WindowID::PauseView); }},
            {7.2, shot(pause)},
            {7.3, script.Press(KeyCode::DownArrow)},
            {7.4, script.Press(KeyCode::Return)},
            {7.5, [&] { settingsShown = game::UIManager::Instance().IsOpen(game::WindowID::SettingView); }},
            {7.6, shot(settings)},
            {7.7, script.Press(KeyCode::DownArrow)},
            {7.8, script.Press(KeyCode::DownArrow)},
            {7.9, script.Press(KeyCode::DownArrow)},
            {8.0, script.Press(KeyCode::Return)},
            {8.2, shot(chinese)},
        };
    };
    RunHeadless(*arenaGame, options, extras);
    EXPECT_TRUE(levelUpShown) << "the starting choice waits, its second card focused";
    EXPECT_TRUE(pausedShown) << "Esc over the running game opens the pause panel";
    EXPECT_TRUE(settingsShown) << "down and Return on the pause panel open the settings";
    for (const std::string& file : {cards, pause, settings, chinese}) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

} // namespace
} // namespace arena
