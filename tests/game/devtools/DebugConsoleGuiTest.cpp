/*
 * Draws the debug console into an offscreen picture and checks it by pixel colours, by the list of
 * buttons it drew, and by SDL mouse events offered to the host. The fixture builds host, renderer,
 * GUI layer, a camera with a green background and the console; a test then changes the console,
 * steps the host so that the change is drawn, and looks at the result. Button rectangles come from
 * the last drawing, so a button can be clicked only after a step has drawn it. Green pixels mean
 * that the console does not cover that spot.
 */
#include "engine/render/OffscreenGl.h"

#include "devtools/DebugController.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::test::PixelAt;
using engine::test::Rgba;

// Slightly larger than the 700 by 360 expanded console, which leaves a green strip of 20 px on the
// right and 60 px below for the checks outside it.
constexpr int Width = 720;
constexpr int Height = 420;
// IsBackground holds these same channels as bytes, so a change here needs one there.
const glm::vec4 Background{0.2f, 0.6f, 0.3f, 1.0f};

/// A headless host drawing a green picture offscreen, with the GUI layer and a console switched on.
class DebugConsoleGuiTest : public engine::test::OffscreenGlTest {
protected:
    // The base class goes first, because the renderer made below draws through its offscreen GL.
    // The console is switched on before the first step, so that it is active from its first frame.
    void SetUp() override {
        OffscreenGlTest::SetUp();
        engine::Log::SetEcho(false);
        host = std::make_unique<engine::Host>();
        // With one sample per pixel, multisampling does not blend edges, which keeps colours plain
        // for the pixel checks.
        renderer = &host->AddSubsystem<engine::Renderer>(
            *host, engine::RendererOptions{.width = Width, .height = Height, .samples = 1});
        layer = &host->AddSubsystem<engine::ImGuiLayer>(*host);
        engine::SceneObject& cameraObject = host->GetScene().CreateObject("Camera");
        cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(Background);
        console = &host->GetScene().CreateObject("DebugConsole").AddComponent<DebugController>();
        console->AllowDebugging = true;
        host->Step();
    }
    void TearDown() override {
        // The host owns the renderer, so it has to go before the base class takes the offscreen GL
        // down. The raw pointers below dangle from here on.
        host.reset();
        engine::Log::SetEcho(true);
        OffscreenGlTest::TearDown();
    }

    // Matches the whole label in the language the console is showing. Null means that no such
    // button was drawn, for example because another tab is open. The pointer refers to the
    // recorded drawing, so it should be used before the next step.
    const DebugRect* FindButton(const std::string& label) const {
        for (const auto& [text, rect] : console->LastButtons()) {
            if (text == label) {
                return &rect;
            }
        }
        return nullptr;
    }

    /// A left click at (x, y) over two frames, offered as the window would offer it.
    bool Click(float x, float y) {
        // The pointer is moved first and given a frame of its own, so the GUI knows what lies
        // under the mouse when the press arrives and can decide whether to claim it.
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<int>(x);
        event.motion.y = static_cast<int>(y);
        host->OfferInputEvent(event);
        host->Step();
        event = {};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(x);
        event.button.y = static_cast<int>(y);
        // Only the press decides the return value: true if the GUI kept it, false if it is left to
        // the game.
        const bool taken = host->OfferInputEvent(event);
        host->Step();
        // The event is reused, so the release has the button and position of the press. It gets a
        // separate frame, letting the GUI see the button down before it goes up.
        event.type = SDL_MOUSEBUTTONUP;
        host->OfferInputEvent(event);
        host->Step();
        return taken;
    }

    // Clicks the centre of the button. A missing label is recorded as a failure without stopping
    // the test, so a table loop goes on to its next row; the false it returns is the same as for a
    // click the GUI did not take.
    bool ClickButton(const std::string& label) {
        const DebugRect* rect = FindButton(label);
        if (rect == nullptr) {
            ADD_FAILURE() << "no button \"" << label << "\" was drawn";
            return false;
        }
        return Click(rect->x + rect->width / 2.0f, rect->y + rect->height / 2.0f);
    }

    // Leaves a picture for inspection by eye; no test reads it back. File names are fixed, so a
    // later run overwrites them.
    void SavePicture(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "pop-console-test-pictures";
        std::filesystem::create_directories(folder);
        engine::WritePng(renderer->Capture(), (folder / name).string());
    }

    // Owns everything the three pointers below refer to; they are borrowed and must not be
    // deleted.
    std::unique_ptr<engine::Host> host;
    engine::Renderer* renderer = nullptr;
    engine::ImGuiLayer* layer = nullptr;
    DebugController* console = nullptr;
};

// The background times 255 gives 51, 153 and 76.5, rounded to 77. Each channel may be off by up to
// 7, which absorbs rounding: a red of 58 still counts, 59 does not.
bool IsBackground(const Rgba& pixel) {
    return std::abs(pixel.r - 51) < 8 && std::abs(pixel.g - 153) < 8 && std::abs(pixel.b - 77) < 8;
}

// The collapsed button measures 100 by 60 px, so (50, 40) is inside, while (150, 40) and (50, 100)
// each leave it along one axis. The label reads 0 because no frame-rate sample has been taken yet.
TEST_F(DebugConsoleGuiTest, CollapsedItIsASmallFrameRateButtonTopLeft) {
    host->Step(2);
    const engine::Image image = renderer->Capture();
    EXPECT_FALSE(IsBackground(PixelAt(image.pixels, Width, 50, 40))) << "the button covers (50, 40)";
    EXPECT_TRUE(IsBackground(PixelAt(image.pixels, Width, 150, 40))) << "nothing beyond 100 px";
    EXPECT_TRUE(IsBackground(PixelAt(image.pixels, Width, 50, 100))) << "nothing below 60 px";
    ASSERT_NE(FindButton("FPS: 0"), nullptr);
}

TEST_F(DebugConsoleGuiTest, ExpandedInChineseWithLogsItDrawsEveryLabel) {
    console->Localization()->Language = LanguageType::Chinese;
    engine::Log::Info("游戏开始 (game started)");
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    console->SetExpansion(true);
    host->Step(3);
    SavePicture("console-expanded-chinese.png");
    const engine::Image image = renderer->Capture();
    // 650 lies inside the 700 px width and 710 outside it; likewise 300 is within the 360 px
    // height and 380 below it.
    EXPECT_FALSE(IsBackground(PixelAt(image.pixels, Width, 650, 300))) << "the window is 700 wide";
    EXPECT_TRUE(IsBackground(PixelAt(image.pixels, Width, 710, 300)));
    EXPECT_TRUE(IsBackground(PixelAt(image.pixels, Width, 300, 380))) << "and 360 high";
    EXPECT_NE(FindButton("控制台"), nullptr);
    EXPECT_NE(FindButton("清空"), nullptr);
    // Buttons are found by their text, which would match even if the glyphs could not be drawn, so
    // the font is checked separately.
    EXPECT_TRUE(layer->HasCjkFont());
}

TEST_F(DebugConsoleGuiTest, TimeTabButtonsSetTheTimeScale) {
    console->SetExpansion(true);
    // Draws the expanded window once; without this the "Time" button would not be in the recorded
    // list yet.
    host->Step();
    EXPECT_TRUE(ClickButton("Time"));
    EXPECT_EQ(console->OpenTab(), DebugType::Time);
    SavePicture("console-time-tab.png");
    struct Case {
        const char* button;
        float scale;
    };
    // Neighbouring rows differ, so a click that did nothing would show up. The final row returns
    // the static time scale to 1.
    const Case cases[] = {
        {"2 x speed", 2.0f}, {"0.1 x speed", 0.1f}, {"10 x speed", 10.0f}, {"1 x speed", 1.0f}};
    for (const Case& c : cases) {
        ClickButton(c.button);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale) << c.button;
    }
}

TEST_F(DebugConsoleGuiTest, EveryTabDrawsItsButtons) {
    struct Case {
        DebugType tab;
        const char* picture;
        std::vector<std::string> buttons;
    };
    // Tabs with an empty list are checked only for the tab row and get a saved picture.
    const Case cases[] = {
        {DebugType::Memory,
         "tab-memory.png",
         {"Release unused cached assets", "Return free heap to the system"}},
        {DebugType::DrawCall, "tab-drawcall.png", {}},
        {DebugType::System, "tab-system.png", {}},
        {DebugType::Screen, "tab-screen.png", {"Sleep timeout", "Screenshot", "Full screen"}},
        {DebugType::Quality, "tab-quality.png", {"Lower", "Higher"}},
        {DebugType::Environment, "tab-environment.png", {"Quit"}},
    };
    console->SetExpansion(true);
    for (const Case& c : cases) {
        console->SetOpenTab(c.tab);
        host->Step(2);
        SavePicture(c.picture);
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address. The Memory tab is checked by its own label, the others by
        // "Console".
        EXPECT_NE(FindButton(c.picture == std::string("tab-memory.png") ? "Memory" : "Console"), nullptr)
            << "the tab row stays on " << c.picture;
        for (const std::string& button : c.buttons) {
            EXPECT_NE(FindButton(button), nullptr) << button << " on " << c.picture;
        }
    }
    // The Quit button was drawn but not clicked, so drawing alone must not request the end.
    EXPECT_FALSE(host->QuitRequested());
}

TEST_F(DebugConsoleGuiTest, MemoryButtonsSayWhatTheyDid) {
    console->SetExpansion(true);
    console->SetOpenTab(DebugType::Memory);
    host->Step();
    // The order of these clicks fixes the order of the messages below: heap first, cached assets
    // second.
    ClickButton("Return free heap to the system");
    ClickButton("Release unused cached assets");
    std::vector<std::string> messages;
    for (const LogData& log : console->LogInformations()) {
        messages.push_back(log.message);
    }
    // Exactly two, so neither button may log twice and opening the tab may log nothing.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("malloc_trim"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("cached assets"), std::string::npos) << messages[1];
}

TEST_F(DebugConsoleGuiTest, MouseOverTheConsoleIsKeptFromTheGame) {
    EXPECT_TRUE(Click(50.0f, 40.0f)) << "a press on the frame-rate button is the console's";
    EXPECT_TRUE(console->Expansion()) << "and it expands the console";
    // The first click has grown the console to 700 by 360, and (710, 400) lies beyond it on both
    // axes.
    EXPECT_FALSE(Click(710.0f, 400.0f)) << "a press outside reaches the game";
}

TEST_F(DebugConsoleGuiTest, ScreenshotLeavesTheConsoleOut) {
    const std::filesystem::path pictures = std::filesystem::temp_directory_path() / "pop-console-shot";
    // Starts from an absent folder, so a picture left by an earlier run cannot be mistaken for
    // this one.
    std::filesystem::remove_all(pictures);
    // Sends the shot to the temporary folder, not the user's own. The variable is needed only
    // while TakeScreenshot chooses the path, so it is removed before the first ASSERT can leave
    // the test.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    console->SetExpansion(true);
    host->Step();
    const std::string path = console->TakeScreenshot();
    unsetenv("XDG_PICTURES_DIR");
    ASSERT_FALSE(path.empty());
    // The returned path names a file that is looked for only after these frames, which give the
    // console time to hide, be left out of the shot and come back.
    host->Step(3);
    EXPECT_TRUE(console->AllowDebugging) << "the console is back after the shot";
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument forces four channels, so the buffer holds width * height * 4 bytes
    // whatever the file stores; channels receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no picture at " << path;
    // Copied into a vector so that the decoder's buffer can be freed before any check runs.
    const std::vector<std::uint8_t> image(pixels, pixels + static_cast<std::size_t>(width * height * 4));
    stbi_image_free(pixels);
    EXPECT_EQ(width, Width);
    // (300, 200) is well inside the expanded window, so green here means that the console was
    // hidden. The same point in the live picture below must not be green.
    EXPECT_TRUE(IsBackground(PixelAt(image, Width, 300, 200))) << "the console is not in the picture";
    const engine::Image now = renderer->Capture();
    EXPECT_FALSE(IsBackground(PixelAt(now.pixels, Width, 300, 200))) << "but it is drawn again after";
    std::filesystem::remove_all(pictures);
}

} // namespace
} // namespace game
