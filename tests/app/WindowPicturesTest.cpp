#include "support/TempDataDir.h"
#include "support/TextFit.h"

#include "app/common/ArenaOptions.h"
#include "app/common/ArenaRendering.h"
#include "app/common/ProductInfo.h"
#include "hero/Player.h"
#include "run/Game.h"
#include "run/GameFlow.h"
#include "views/PauseView.h"
#include "views/SettlementView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arena {
namespace {

using game::UIManager;
using game::WindowID;

/// The windows in the order a walk reaches them, with the window each one's labels are checked in.
struct Window {
    const char* name;
    const std::string* id;
};
const std::vector<Window> Windows{
    {"loading", &WindowID::LoadingView},    {"starting-choice", &WindowID::LevelUpView},
    {"home", &WindowID::HomeView},          {"level-up", &WindowID::LevelUpView},
    {"revival", &WindowID::SettlementView}, {"lose", &WindowID::SettlementView},
    {"pause", &WindowID::PauseView},        {"settings", &WindowID::SettingView}};

/// What a walk took: each window's picture and the labels in it that do not fit.
struct Taken {
    std::map<std::string, std::filesystem::path> pictures;
    std::map<std::string, std::vector<std::string>> faults;
};

/// Walks a real run through every window as a player meets them: the loading screen, the starting choice,
/// the HUD, a level-up, the hero's fall (the revival, then the lose summary), and after PLAY AGAIN the
/// pause and the settings. Each window is pictured once its entrance is over, and its labels are checked
/// as the UI lays them out then.
class WindowWalk : public engine::Component {
public:
    game::Game* arenaGame = nullptr;
    std::filesystem::path folder;
    std::string language;
    Taken* taken = nullptr;

    /// Whether the walk has begun (at its first frame) and taken its last step.
    bool Done() const { return !steps.empty() && step >= steps.size(); }

    void Start() override {
        const auto wait = [](double seconds, std::function<bool()> ready = {}) {
            return Step{seconds, std::move(ready), {}};
        };
        const auto act = [](std::function<void()> action) { return Step{0.0, {}, std::move(action)}; };
        const auto open = [](const std::string& id) {
            return [&id] { return UIManager::Instance().IsOpen(id); };
        };
        const auto settlementIn = [](int state) {
            return [state] {
                auto* view = UIManager::Instance().GetOpenedWindowComponent<game::SettlementView>(
                    WindowID::SettlementView);
                return view != nullptr && view->State() == state &&
                       (state == 1 ? view->_CGRevival : view->_CGLose)->Interactable();
            };
        };
        game::Game& run = *arenaGame;
        // A card's pop-in and a panel's fade are over well within these waits.
        steps = {
            wait(0.6, open(WindowID::LoadingView)),
            act([this] { Picture(0); }),
            wait(1.6, [] { return !UIManager::Instance().IsWindowLoaded(WindowID::LoadingView); }),
            act([this] { Picture(1); }),
            act([&run] { run.ChooseOffer(0); }),
            wait(1.5),
            act([this] { Picture(2); }),
            act([] {
                UIManager::Instance().OpenWindow(WindowID::LevelUpView, game::UILayer::OVERLAY_UPPER);
            }),
            wait(1.6, open(WindowID::LevelUpView)),
            act([this] { Picture(3); }),
            act([&run] { run.ChooseOffer(0); }),
            wait(0.5),
            act([this] {
                Hero().OnAttacked(std::numeric_limits<std::int32_t>::max(), Hero().GetTransform().Position());
            }),
            wait(0.1, settlementIn(1)),
            act([this] { Picture(4); }),
            wait(0.1, settlementIn(3)),
            act([this] { Picture(5); }),
            act([] { GameFlow::Instance().PlayAgain(); }),
            wait(1.6, open(WindowID::LevelUpView)),
            act([&run] { run.ChooseOffer(0); }),
            wait(0.5),
            act([&run] { ASSERT_TRUE(run.Pause()); }),
            wait(0.5, open(WindowID::PauseView)),
            act([this] { Picture(6); }),
            act([] {
                UIManager::Instance()
                    .GetOpenedWindowComponent<game::PauseView>(WindowID::PauseView)
                    ->OnSettingsClick();
            }),
            wait(0.5, open(WindowID::SettingView)),
            act([this] { Picture(7); }),
        };
    }

    void Update() override {
        while (!Done()) {
            Step& now = steps[step];
            // One action a frame: a picture shows the frame its request was made in, before what follows.
            if (now.action) {
                now.action();
                ++step;
                return;
            }
            if (now.ready && !now.ready()) {
                return;
            }
            if (!started) {
                started = true;
                since = engine::Time::TimeSinceStart();
            }
            if (engine::Time::TimeSinceStart() - since < now.seconds) {
                return;
            }
            started = false;
            ++step;
        }
    }

private:
    /// Waits until `ready` holds, then `seconds` more; or takes `action`.
    struct Step {
        double seconds;
        std::function<bool()> ready;
        std::function<void()> action;
    };

    game::Player& Hero() const {
        return *engine::Host::Current().GetScene().FindObjectOfType<game::Player>();
    }

    void Picture(std::size_t index) {
        const Window& window = Windows[index];
        const std::filesystem::path file = folder / (std::string(window.name) + "-" + language + ".png");
        engine::Host::Current().GetSubsystem<engine::Renderer>()->RequestScreenshot(file.string());
        taken->pictures[window.name] = file;
        taken->faults[window.name] =
            testsupport::TextFaults(UIManager::Instance().GetOpenedWindow(*window.id));
    }

    std::vector<Step> steps;
    std::size_t step = 0;
    bool started = false;
    double since = 0.0;
};

/// Walks every window of a rendered run in `language`, pictures going to `folder`.
Taken WalkWindows(const std::string& language, const std::filesystem::path& folder) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    ArenaOptions options;
    options.headless = true;
    options.render = true;
    engine::HostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.seed = 2;
    engine::Host host(hostOptions, ProductInfo());
    host.AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Silent);
    ArenaRendering rendering(host, options, *arenaGame);
    arenaGame->Start(host, {.startUp = true, .language = language});
    Taken taken;
    auto& walk = host.GetScene().CreateObject("WindowWalk").AddComponent<WindowWalk>();
    walk.arenaGame = arenaGame.get();
    walk.folder = folder;
    walk.language = language;
    walk.taken = &taken;
    // Far more than the walk needs: a window that never comes ends the walk short.
    constexpr double Limit = 60.0;
    while (!walk.Done() && engine::Time::TimeSinceStart() < Limit) {
        arenaGame->BeforeFrame();
        host.Frame();
        arenaGame->AfterFrame(hostOptions.frameTime);
        rendering.AfterFrame();
    }
    // One more frame writes the last picture.
    host.Frame();
    rendering.Finish();
    arenaGame->End();
    return taken;
}

// Every window of a rendered run in one language (German, the longest texts, unless POP_PICTURES_LANGUAGE
// names another), pictured into POP_PICTURES_DIR (the temporary folder unless set): `scripts/pictures`
// runs it for all six. Every label fits its box and has all its glyphs.
TEST(WindowPictures, EveryWindowInOneLanguageFitsItsTexts) {
    const char* named = std::getenv("POP_PICTURES_LANGUAGE");
    const std::string language = named != nullptr ? named : "de";
    const char* dir = std::getenv("POP_PICTURES_DIR");
    const std::filesystem::path folder =
        dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path() / "pop-pictures";
    std::filesystem::create_directories(folder);
    testsupport::TempDataDir data;
    const Taken taken = WalkWindows(language, folder);
    for (const Window& window : Windows) {
        SCOPED_TRACE(window.name);
        ASSERT_EQ(taken.pictures.count(window.name), 1u) << "the walk did not reach it";
        EXPECT_TRUE(std::filesystem::exists(taken.pictures.at(window.name)));
        const std::vector<std::string>& faults = taken.faults.at(window.name);
        std::string all;
        for (const std::string& fault : faults) {
            all += "\n  " + fault;
        }
        EXPECT_TRUE(faults.empty()) << language << " " << window.name << ":" << all;
    }
}

} // namespace
} // namespace arena
