/*
 * Sets up small canvases in code and checks the draw list they produce: vertex positions, index
 * counts, packed colours and draw commands, with no picture rendered. The tests change a component
 * and then call BuildDrawList again to see the effect. Layout is given in canvas units while
 * vertices are in screen pixels, so on this fixture's half-size screen the expected lengths are
 * half of those passed in.
 */
#include "UiTestScene.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testsupport::UiTestScene;

/// Screen-space bounds of the vertices from `first` on.
std::pair<glm::vec2, glm::vec2> Bounds(const DrawList& list, std::size_t first = 0) {
    // The box starts inverted so that the first vertex sets both corners; with no vertices it
    // stays inverted, low above high.
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (std::size_t i = first; i < list.Vertices().size(); ++i) {
        lo = glm::min(lo, list.Vertices()[i].position);
        hi = glm::max(hi, list.Vertices()[i].position);
    }
    return {lo, hi};
}

class UiDrawListTest : public testing::Test {
protected:
    UiTestScene ui{540, 960}; // half the reference: canvas units are half a pixel
    Canvas& canvas = ui.AddCanvas("Canvas", 0);
    UISystem& system = UISystem::Current();
};

TEST_F(UiDrawListTest, ImageKindsMakeTheirShapesInScreenPixels) {
    // The image starts 100 units from the canvas corner and measures 400 x 200 units, so at half a
    // pixel per unit it spans 50 to 250 in x and 50 to 150 in y.
    UiImage& image = ui.AddImage("UiImage", canvas, {0, 0}, {400, 200}, {100, 100});
    const DrawList& list = system.BuildDrawList();
    ASSERT_EQ(list.Indices().size(), 6u);
    auto [lo, hi] = Bounds(list);
    EXPECT_EQ(lo, glm::vec2(50, 50));
    EXPECT_EQ(hi, glm::vec2(250, 150));

    image.SetType(ImageType::Sliced);
    image.SetBorder({20, 20, 20, 20});
    // The four borders cut the image into a 3 x 3 grid: nine quads of two triangles each.
    EXPECT_EQ(system.BuildDrawList().Indices().size(), 9u * 6u);

    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    // A quarter of the 200 pixel width is 50. Origin 1 then fills from the other side, so the left
    // edge moves to 250 - 50 = 200.
    image.SetFillAmount(0.25f);
    std::tie(lo, hi) = Bounds(system.BuildDrawList());
    EXPECT_FLOAT_EQ(hi.x - lo.x, 50);
    image.SetFillOrigin(1);
    std::tie(lo, hi) = Bounds(system.BuildDrawList());
    EXPECT_FLOAT_EQ(lo.x, 200);

    image.SetFillMethod(FillMethod::Vertical);
    image.SetFillOrigin(0);
    image.SetFillAmount(0.5f);
    std::tie(lo, hi) = Bounds(system.BuildDrawList());
    EXPECT_FLOAT_EQ(hi.y - lo.y, 50);

    image.SetFillAmount(0.0f);
    EXPECT_TRUE(system.BuildDrawList().Indices().empty());
}

TEST_F(UiDrawListTest, RadialFillSweepsFromTheTopClockwise) {
    UiImage& image = ui.AddImage("Dial", canvas, {0, 0}, {200, 200}, {100, 100});
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(2);
    struct RadialCase {
        float amount;
        std::size_t triangles;
        float maxX;
        float minX;
    };
    // Centre (100, 100) px; quarter fill: the top-right quadrant only.
    const RadialCase cases[] = {{0.25f, 2, 150, 100}, {0.5f, 3, 150, 100}, {1.0f, 5, 150, 50}};
    // The fan starts at the top centre and takes in corners as it sweeps: a quarter turn passes
    // one corner and needs 2 triangles, a half passes two and needs 3, and the full turn passes
    // four and needs 5.
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(c.amount);
        image.SetFillAmount(c.amount);
        const DrawList& list = system.BuildDrawList();
        EXPECT_EQ(list.Indices().size(), c.triangles * 3);
        auto [lo, hi] = Bounds(list);
        EXPECT_NEAR(hi.x, c.maxX, 1e-3);
        EXPECT_NEAR(lo.x, c.minX, 1e-3);
    }
}

TEST_F(UiDrawListTest, SpritesAndTextOfOneAtlasShareOneDrawAndRawImagesBreakIt) {
    auto sprites = Sprite::LoadAll("Atlas/UI");
    ASSERT_FALSE(sprites.empty()) << "the committed UI atlas";
    for (int i = 0; i < 20; ++i) {
        UiImage& image =
            ui.AddImage("UiImage" + std::to_string(i), canvas, {0, 0}, {100, 100}, {i * 10.0f, 0});
        image.SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
        RectTransform& label = ui.AddRect("Label" + std::to_string(i), image, {0.5f, 0.5f}, {100, 50});
        label.GetSceneObject().AddComponent<Text>().SetText("x" + std::to_string(i));
    }
    // An image without a sprite has to fit into the same draw as the atlas sprites and the text.
    ui.AddImage("Plain", canvas, {1, 1}, {50, 50});
    EXPECT_EQ(system.BuildDrawList().Commands().size(), 1u);

    UiTexture target;
    target.id = 999;
    target.width = 64;
    target.height = 64;
    ui.AddRect("Render", canvas, {0.5f, 0.5f}, {64, 64})
        .GetSceneObject()
        .AddComponent<RawImage>()
        .SetTexture(&target);
    ui.AddImage("After", canvas, {0.5f, 0}, {50, 50});
    const DrawList& list = system.BuildDrawList();
    // Drawing order has to be kept, so a foreign texture in the middle splits the list in three:
    // the shared atlas, the target, and the atlas again.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[1].texture, &target);
}

TEST_F(UiDrawListTest, GroupAlphaMultipliesAndZeroAlphaDrawsNothing) {
    UiImage& image = ui.AddImage("Faded", canvas, {0, 0}, {100, 100});
    image.SetColor({1, 0, 0, 0.5f});
    auto& group = image.GetSceneObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    const DrawList& list = system.BuildDrawList();
    ASSERT_FALSE(list.Vertices().empty());
    // Alpha is in the top byte of the packed colour and red in the lowest. The image's own alpha
    // and the group's multiply: 0.5 * 0.5 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(list.Vertices()[0].color >> 24, 64u);
    EXPECT_EQ(list.Vertices()[0].color & 0xFF, 255u);
    group.SetAlpha(0.0f);
    EXPECT_TRUE(system.BuildDrawList().Vertices().empty());
}

TEST_F(UiDrawListTest, NestedGroupAlphasMultiply) {
    // A window fading to half, with an inner panel at half of its own: the panel's picture is a quarter.
    UiImage& window = ui.AddImage("Window", canvas, {0.5f, 0.5f}, {400, 400});
    window.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    UiImage& panel = ui.AddImage("Panel", window, {0.5f, 0.5f}, {100, 100});
    auto& inner = panel.GetSceneObject().AddComponent<CanvasGroup>();
    struct Case {
        float inner;
        std::uint32_t alpha;
    };
    const Case cases[] = {{1.0f, 128u}, {0.5f, 64u}};
    for (const Case& c : cases) {
        inner.SetAlpha(c.inner);
        const DrawList& list = system.BuildDrawList();
        // Two quads of four vertices, parent before child: 0 to 3 are the window, 4 to 7 the
        // panel. The inner group changes the panel alone, so the window stays at 0.5 * 255,
        // rounded to 128.
        ASSERT_EQ(list.Vertices().size(), 8u);
        EXPECT_EQ(list.Vertices()[0].color >> 24, 128u) << "the window";
        EXPECT_EQ(list.Vertices()[4].color >> 24, c.alpha) << "the panel at " << c.inner;
    }
}

} // namespace
} // namespace engine
