/*
 * Renders a real UI into an offscreen image and checks chosen pixels against colour ranges, not
 * against a stored picture. SetUp puts a renderer, a UI renderer, a camera and an empty canvas
 * into one Host, and the helpers add rects, sprites and labels below that canvas. A test then
 * steps the host one frame, captures the image and samples it. Layout is in canvas units, two to a
 * pixel, with y up, while the captured image has its top row first.
 */
#include "engine/render/OffscreenGl.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteBorders.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace engine::test {
namespace {

// Half of the 1080 x 1920 units the canvas is laid out in; the factor 0.5 in the point conversion
// of the panel test depends on it.
constexpr int Width = 540;
constexpr int Height = 960;

/// A real renderer drawing the arena's sky, with the UI drawn over it, into a 540 x 960 image.
class UiPictureTest : public OffscreenGlTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the renderer works on what it sets up; the UI
        // renderer in turn needs the finished renderer.
        OffscreenGlTest::SetUp();
        Screen::SetSize(Width, Height);
        host = std::make_unique<Host>();
        renderer = &host->AddSubsystem<Renderer>(
            *host, RendererOptions{.width = Width, .height = Height, .samples = 1});
        ui = &host->AddSubsystem<UiRenderer>(*renderer);
        host->GetScene().CreateObject("Camera").AddComponent<Camera>().SetBackgroundColor(
            {0.45f, 0.75f, 0.95f, 1});
        for (const auto& sprite : Sprite::LoadAll("Atlas/UI")) {
            sprites[sprite->Name()] = sprite;
        }
        borders = LoadSpriteBorders("Atlas/UI");
        SceneObject& canvasObject = host->GetScene().CreateObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvas = &canvasObject.AddComponent<Canvas>();
    }
    void TearDown() override {
        // The host goes before the base fixture, the reverse of SetUp. The raw pointers renderer,
        // ui and canvas point into it and must not be used after this.
        host.reset();
        OffscreenGlTest::TearDown();
    }

    RectTransform& Add(const std::string& name, Component& parent, const glm::vec2& anchor,
                       const glm::vec2& size, const glm::vec2& position) {
        SceneObject& object = host->GetScene().CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.Place(anchor, size, position);
        return rect;
    }
    UiImage& AddSprite(const std::string& sprite, Component& parent, const glm::vec2& anchor,
                       const glm::vec2& size, const glm::vec2& position) {
        UiImage& image = Add(sprite, parent, anchor, size, position).GetSceneObject().AddComponent<UiImage>();
        // at() throws for a name the atlas lacks, so a mistyped sprite fails the test.
        image.SetSprite(sprites.at(sprite));
        // A sprite with a listed border is drawn sliced, which keeps its corners unstretched when
        // the rect is larger than the sprite.
        if (auto border = borders.find(sprite); border != borders.end()) {
            image.SetType(ImageType::Sliced);
            image.SetBorder(border->second);
        }
        return image;
    }
    Text& AddLabel(const std::string& text, Component& parent, const glm::vec2& size,
                   const glm::vec2& position, float fontSize, const glm::vec4& color) {
        Text& label =
            Add("Label", parent, {0.5f, 0.5f}, size, position).GetSceneObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetColor(color);
        return label;
    }

    std::unique_ptr<Host> host;
    Renderer* renderer = nullptr;
    UiRenderer* ui = nullptr;
    Canvas* canvas = nullptr;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    std::unordered_map<std::string, glm::vec4> borders;
};

TEST_F(UiPictureTest, PanelWithButtonFilledBarAndLabelsInThreeLanguages) {
    const glm::vec4 ink(0.23f, 0.14f, 0.33f, 1);
    UiImage& panel = AddSprite("panel", *canvas, {0.5f, 0.5f}, {900, 1200}, {0, 0});
    UiImage& header = AddSprite("panel_pink", panel, {0.5f, 1}, {700, 150}, {0, 40});
    AddLabel("Level Up!", header, {640, 120}, {0, 6}, 72, {1, 1, 1, 1}).SetOutline(ink, 3);

    AddLabel("Choose a skill", panel, {800, 90}, {0, 380}, 56, ink);
    AddLabel("选择一项技能", panel, {800, 90}, {0, 290}, 56, ink);
    AddLabel("スキルを選んでください", panel, {800, 90}, {0, 200}, 56, ink);

    for (int i = 0; i < 4; ++i) {
        AddSprite("skill_" + std::to_string(1005 + i), panel, {0.5f, 0.5f}, {150, 150},
                  {-255 + i * 170.0f, 20});
    }
    AddSprite("bar_frame", panel, {0.5f, 0.5f}, {720, 64}, {0, -150});
    UiImage& fill = AddSprite("bar_fill_gold", panel, {0.5f, 0.5f}, {704, 48}, {0, -150});
    // Overrides the sliced type that AddSprite sets for a sprite with a border. The bar is 704
    // units wide and starts at -352, so 60% reaches about x = 70, between the points sampled below
    // at -100 and 300.
    fill.SetType(ImageType::Filled);
    fill.SetFillAmount(0.6f);
    AddSprite("coin", panel, {0.5f, 0.5f}, {90, 90}, {-380, -150});

    UiImage& button = AddSprite("button_green", panel, {0.5f, 0.5f}, {520, 150}, {0, -360});
    button.GetSceneObject().AddComponent<Button>();
    AddLabel("Continue", button, {480, 110}, {0, 6}, 60, {1, 1, 1, 1}).SetShadow({0, 0, 0, 0.35f}, {0, -4});

    host->Step(1);
    const Image picture = renderer->Capture();
    ASSERT_EQ(picture.width, Width);
    const auto path = std::filesystem::temp_directory_path() / "pop-ui-picture.png";
    // Written before the colour checks, so a run that fails them still leaves the picture to look
    // at.
    WritePng(picture, path.string());
    EXPECT_EQ(ui->DrawCalls(), 1) << "sprites and glyphs share one atlas page";

    // Canvas units to picture pixels: half size, y flipped (the picture's top row first).
    auto at = [&](glm::vec2 canvasPoint) {
        // Adding (540, 960) moves the origin from the centre to the bottom-left corner. For
        // example (-530, 900) becomes (10, 1860), then pixel (5, 930), which is row 959 - 930 = 29
        // from the top.
        const glm::vec2 p = (canvasPoint + glm::vec2(540, 960)) * 0.5f;
        return PixelAt(picture.pixels, Width, static_cast<int>(p.x), Height - 1 - static_cast<int>(p.y));
    };
    const Rgba sky = at({-530, 900});
    EXPECT_GT(sky.b, 200) << Describe(sky);
    // A bare spot of the panel, below the last label and above the row of icons.
    const Rgba cream = at({-380, 120});
    EXPECT_GT(cream.r, 235) << Describe(cream);
    EXPECT_GT(cream.g, 225) << Describe(cream);
    const Rgba filled = at({-100, -150});
    EXPECT_GT(filled.r, 200) << "the filled part is gold: " << Describe(filled);
    EXPECT_LT(filled.b, 120) << Describe(filled);
    const Rgba empty = at({300, -150});
    EXPECT_LT(empty.r, 90) << "past 60% the bar shows its dark track: " << Describe(empty);
    const Rgba green = at({-200, -400});
    EXPECT_GT(green.g, 150) << Describe(green);
    EXPECT_LT(green.r, 150) << Describe(green);

    // Each label darkens a good share of its line: its glyphs are there.
    for (const float y : {380.0f, 290.0f, 200.0f}) {
        // Each label gets 301 x 11 = 3311 samples, so 150 asks for about 4.5% of them. The ink is
        // about 59 red and 36 green, well under the limit of 120, while the cream panel is far
        // above it.
        int dark = 0;
        for (int x = -300; x <= 300; x += 2) {
            for (int dy = -25; dy <= 25; dy += 5) {
                const Rgba p = at({static_cast<float>(x), y + dy});
                dark += p.r < 120 && p.g < 120 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 150) << "label at y " << y;
    }
}

TEST_F(UiPictureTest, AStretchedBackdropCoversTheScreenToItsEdges) {
    // The atlas's small white sprite tinted and stretched over the whole screen, as behind the loading
    // screen; the camera clears to red so any gap or blend at the border shows.
    host->GetScene().FindObjectsOfType<Camera>().front()->SetBackgroundColor({1, 0, 0, 1});
    UiImage& backdrop = AddSprite("white", *canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretching replaces the zero size given above with the whole area of the canvas.
    backdrop.GetSceneObject().GetComponent<RectTransform>()->Stretch();
    backdrop.SetColor({115 / 255.0f, 191 / 255.0f, 242 / 255.0f, 1});
    host->Step(1);
    const Image picture = renderer->Capture();
    const Rgba inside = PixelAt(picture.pixels, Width, Width / 2, Height / 2);
    // The middle must show the tint first, because the loop compares the edges with this pixel and
    // an evenly wrong picture would pass it.
    ASSERT_NEAR(inside.r, 115, 2) << Describe(inside);
    // Samples the outermost pixels on all four sides, some points two pixels further in, and two
    // corners. The clear colour has red 255 against the tint's 115, so a pixel blended half and
    // half would read about 185, far outside the tolerance of 2.
    for (const auto& [x, y] :
         {std::pair(0, Height / 2), std::pair(2, Height / 2), std::pair(Width - 1, 300),
          std::pair(Width - 3, 300), std::pair(Width / 2, 0), std::pair(Width / 2, 2),
          std::pair(100, Height - 1), std::pair(0, 0), std::pair(Width - 1, Height - 1)}) {
        const Rgba edge = PixelAt(picture.pixels, Width, x, y);
        EXPECT_NEAR(edge.r, inside.r, 2) << x << "," << y << ": " << Describe(edge);
        EXPECT_NEAR(edge.g, inside.g, 2) << x << "," << y << ": " << Describe(edge);
        EXPECT_NEAR(edge.b, inside.b, 2) << x << "," << y << ": " << Describe(edge);
    }
}

} // namespace
} // namespace engine::test
