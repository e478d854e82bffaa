/*
 * Renders the feedback views and backdrops offscreen and judges them by the colours of single
 * pixels. The fixture sets up a host with renderer, camera and canvas; Build wakes a template on
 * that canvas, the test steps the host, then captures a picture and samples it. The first test
 * also lets the coins finish and checks the counter's sum. Checks compare against a colour from
 * the same picture or leave a margin.
 */
#include "engine/render/OffscreenGl.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "support/TempDataDir.h"
#include "views/Collect2DAnim.h"
#include "views/CurrencyItemReceiver.h"
#include "views/FeedbackPrefabs.h"
#include "views/FloatingText.h"
#include "views/LoadingView.h"
#include "views/Toast.h"
#include "views/TouchTrace.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace game {
namespace {

using engine::test::Describe;
using engine::test::PixelAt;

// Half the size of the 1080 by 1920 canvas, so one pixel covers two canvas units each way.
constexpr int Width = 540;
constexpr int Height = 960;

/// The feedback templates built on a real canvas and drawn offscreen over the sky.
class FeedbackPictureTest : public engine::test::OffscreenGlTest {
protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        // The screen size is set before the host and the canvas exist, so they start out with the
        // size of the picture.
        engine::Screen::SetSize(Width, Height);
        host = std::make_unique<engine::Host>();
        renderer = &host->AddSubsystem<engine::Renderer>(
            *host, engine::RendererOptions{.width = Width, .height = Height, .samples = 1});
        // The UI renderer takes the renderer as an argument, so that one has to be added first.
        host->AddSubsystem<engine::UiRenderer>(*renderer);
        host->GetScene().CreateObject("Camera").AddComponent<engine::Camera>().SetBackgroundColor(
            {0.45f, 0.75f, 0.95f, 1});
        engine::SceneObject& canvasObject = host->GetScene().CreateObject("Canvas");
        canvasObject.AddComponent<engine::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        // The host goes first, so the renderer is destroyed before the base class takes down the
        // offscreen GL setup.
        host.reset();
        OffscreenGlTest::TearDown();
    }

    /// Builds a template the way the prefab loader does (inactive), then wakes it on the canvas.
    engine::SceneObject& Build(const std::string& name, void (*builder)(engine::SceneObject&)) {
        // The builder is a plain function pointer: static functions and lambdas without captures
        // fit, others do not compile.
        engine::SceneObject& object = host->GetScene().CreateObject(name, &canvas->GetTransform());
        object.SetActive(false);
        builder(object);
        object.SetActive(true);
        return object;
    }

    testsupport::TempDataDir data;
    std::unique_ptr<engine::Host> host;
    engine::Renderer* renderer = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(FeedbackPictureTest, ToastDamageNumbersScoreTouchMarkAndFlyingCoins) {
    // The coin counter at the top left, as the home view has it.
    engine::SceneObject& counter = host->GetScene().CreateObject("Counter", &canvas->GetTransform());
    counter.AddComponent<engine::RectTransform>().Place({0.0f, 1.0f}, {300, 90}, {200, -80});
    auto& receiver = counter.AddComponent<CurrencyItemReceiver>();
    auto& label = counter.AddComponent<engine::Text>();
    label.SetFontSize(56);
    label.SetOutline({0.27f, 0.12f, 0.29f, 1.0f}, 3);
    receiver._Text = &label;
    receiver.SetNumber(BigNumber(1250.0, 0));

    auto& anim = *Build("Coins", FeedbackPrefabs::BuildCoinCollect2D).GetComponent<Collect2DAnim>();
    // The template does not know this counter, so the target is set here, before any coin starts.
    anim._EndpointTransform = &counter.GetTransform();
    receiver.Listen(anim);
    auto& damage = *Build("Damage", FeedbackPrefabs::BuildDamageText).GetComponent<FloatingText>();
    auto& score = *Build("Score", FeedbackPrefabs::BuildScoreText).GetComponent<FloatingText>();
    auto& trace = *Build("Touches", FeedbackPrefabs::BuildTouchTrace).GetComponent<TouchTrace>();
    auto& toast = *Build("Toast", FeedbackPrefabs::BuildToast).GetComponent<Toast>();
    // Lays out the new objects, so positions are right when the popups and coins start.
    host->Step(1);

    toast.ShowToast("Not enough coins");
    // No random spread, so the labels come up at the same place in each run.
    damage._RandomX = damage._RandomY = 0.0f;
    damage.PopUp("-12", {-250.0f, -100.0f, 0.0f}, true);
    damage.PopUp("-30", {250.0f, -250.0f, 0.0f}, true);
    score.PopUp("+100", {0.0f, 200.0f, 0.0f}, true);
    trace.PopUp({-200.0f, -600.0f, 0.0f}, true);
    // 25 over 5 coins is 5 each.
    anim.CollectItemsAt(25, {540.0f, 700.0f}, 5);
    host->Step(16); // coins part way home, the toast faded in, the labels risen a little

    const engine::Image picture = renderer->Capture();
    const auto path = std::filesystem::temp_directory_path() / "pop-feedback-picture.png";
    // Written for a person to look at; the checks below use the picture in memory.
    engine::WritePng(picture, path.string());

    auto at = [&](glm::vec2 canvasPoint) {
        // Halves canvas units to pixels, then flips y: the canvas counts from the bottom and the
        // picture's rows from the top. (60, 900) becomes column 30, row 959 - 450 = 509.
        const glm::vec2 p = canvasPoint * 0.5f;
        return PixelAt(picture.pixels, Width, static_cast<int>(p.x), Height - 1 - static_cast<int>(p.y));
    };
    const engine::test::Rgba sky = at({60.0f, 900.0f});
    EXPECT_GT(sky.b, 200) << Describe(sky);
    // A point near the panel's left side, away from the text in its middle: column 80, row 211.
    const engine::test::Rgba panel = at({540.0f - 380.0f, 1920.0f * 0.78f});
    EXPECT_LT(panel.g, sky.g - 60) << "the toast panel covers the sky: " << Describe(panel);
    int goldPixels = 0; // flying coins between the start and the counter
    for (int y = 0; y < Height; y += 2) {
        for (int x = 0; x < Width; x += 2) {
            const engine::test::Rgba p = PixelAt(picture.pixels, Width, x, y);
            // Strong red and green with little blue is gold. Rows up to 80 are skipped, because
            // the counter sits 40 rows below the top edge. Every second pixel is sampled each way,
            // so 100 hits stand for about 400 pixels.
            if (p.r > 200 && p.g > 150 && p.b < 90 && y > 80) {
                ++goldPixels;
            }
        }
    }
    EXPECT_GT(goldPixels, 100) << "coins and the gold score are drawn";
    // If the coins were already home, the picture would not have shown them in flight.
    ASSERT_TRUE(anim.IsPlaying());

    for (int frame = 0; frame < 90 && anim.IsPlaying(); ++frame) {
        host->Step(1);
    }
    EXPECT_FALSE(anim.IsPlaying()) << "every coin is home within the ring's time";
    // 1250 + 25 = 1275.
    EXPECT_EQ(receiver.Number().CompareTo(BigNumber(1275.0, 0)), 0) << receiver.Number().ToString();
}

// The loading screen and the windows' dimmed backdrops reach the last pixel at every border: nothing under
// them (the HUD's pause button in the top left corner, the arena) shows along the screen's edges.
TEST_F(FeedbackPictureTest, BackdropsCoverTheScreenToItsEdges) {
    // A full screen of pure red, created first so that later objects are drawn over it. Where a
    // backdrop leaves a gap, the red shows.
    engine::SceneObject& under = host->GetScene().CreateObject("Under", &canvas->GetTransform());
    under.AddComponent<engine::RectTransform>().Stretch();
    under.AddComponent<engine::UiImage>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // Two opposite corner pixels, and points two pixels in from each side; 539 and 959 are the
    // last column and row.
    const int edges[][2] = {{0, 0}, {2, 480}, {270, 2}, {537, 480}, {539, 959}, {270, 957}};

    engine::SceneObject& loading = Build("Loading", LoadingView::Build);
    host->Step(1);
    engine::Image picture = renderer->Capture();
    const engine::test::Rgba inside = PixelAt(picture.pixels, Width, 270, 150);
    // 0.45 and 0.95 of 255. Uncovered red would read 255 and 0 instead.
    EXPECT_NEAR(inside.r, 115, 2) << Describe(inside);
    EXPECT_NEAR(inside.b, 242, 2) << Describe(inside);
    for (const auto& [x, y] : edges) {
        const engine::test::Rgba edge = PixelAt(picture.pixels, Width, x, y);
        EXPECT_NEAR(edge.r, inside.r, 2) << x << ", " << y << ": " << Describe(edge);
        EXPECT_NEAR(edge.g, inside.g, 2) << x << ", " << y << ": " << Describe(edge);
        EXPECT_NEAR(edge.b, inside.b, 2) << x << ", " << y << ": " << Describe(edge);
    }

    // The loading screen is opaque and would hide the red that the dimmed backdrop needs under it.
    loading.SetActive(false);
    Build("Dimmed", [](engine::SceneObject& root) {
        ViewKit::DimScreen(root, ViewLayout::Load(WindowID::LevelUpView));
    });
    host->Step(1);
    picture = renderer->Capture();
    const engine::test::Rgba dimmed = PixelAt(picture.pixels, Width, 270, 480);
    EXPECT_LT(dimmed.r, 160) << "the red under it is dimmed: " << Describe(dimmed);
    for (const auto& [x, y] : edges) {
        const engine::test::Rgba edge = PixelAt(picture.pixels, Width, x, y);
        // Red is enough here, since the layer below has no other colour: an uncovered edge would
        // read 255, far from the dimmed value.
        EXPECT_NEAR(edge.r, dimmed.r, 2) << x << ", " << y << ": " << Describe(edge);
    }
}

} // namespace
} // namespace game
