/*
 * Checks where rectangles end up for given anchors, offsets, pivots, scales and rotations.
 * Elements are created under a canvas, the layout is updated where canvas corners are read, and
 * the results are compared with positions worked out by hand. CanvasCorners gives canvas units
 * from the canvas's bottom-left corner, and multiplying by the scale factor turns them into
 * pixels.
 */
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

using testsupport::UiTestScene;

struct ScreenCase {
    int width;
    int height;
};

// Elements anchored to the canvas edges follow the screen's edges at any size and aspect, and the
// reference area always fits inside the screen.
TEST(UiLayout, AnchorsFollowTheScreenAtEverySizeAndAspect) {
    // The sizes cover both sides of the minimum in the scale. 1920 x 1080 is bound by height:
    // min(1.78, 0.5625) makes the canvas about 3413 x 1920 units. 1080 x 2400 is bound by width:
    // scale 1 and a canvas of 1080 x 2400.
    const ScreenCase cases[] = {{1080, 1920}, {540, 960},  {1920, 1080},
                                {1080, 2400}, {720, 1280}, {1000, 1000}};
    for (const ScreenCase& screen : cases) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        UiTestScene ui(screen.width, screen.height);
        Canvas& canvas = ui.AddCanvas("Canvas", 0);
        RectTransform& corner = ui.AddRect("Corner", canvas, {1, 1}, {200, 100}, {-20, -20});
        RectTransform& panel = ui.AddRect("Panel", canvas, {0.5f, 0.5f}, {0, 0});
        // Stretch takes the insets from the bottom-left and top-right corners and replaces the
        // zero size given above. At 540 x 960 the panel runs from 15 to 540 - 25 = 515 pixels
        // across.
        panel.Stretch({30, 40}, {50, 60});
        RectTransform& bar = ui.AddRect("Bar", canvas, {0.5f, 0}, {600, 50}, {0, 100});
        // No frame is stepped here, so the layout has to be updated by hand before scale and
        // corners are read.
        UISystem::Current().UpdateLayout();

        const float s = canvas.ScaleFactor();
        EXPECT_FLOAT_EQ(s, std::min(screen.width / 1080.0f, screen.height / 1920.0f));
        EXPECT_GE(canvas.Size().x, 1080.0f - 1e-3f);
        EXPECT_GE(canvas.Size().y, 1920.0f - 1e-3f);

        glm::vec2 c[4];
        // Index 0 is the bottom-left corner and index 2 the top-right one.
        corner.CanvasCorners(c);
        EXPECT_NEAR(c[2].x * s, screen.width - 20 * s, 1e-2);
        EXPECT_NEAR(c[2].y * s, screen.height - 20 * s, 1e-2);
        EXPECT_NEAR((c[2].x - c[0].x) * s, 200 * s, 1e-2);

        panel.CanvasCorners(c);
        EXPECT_NEAR(c[0].x * s, 30 * s, 1e-2);
        EXPECT_NEAR(c[0].y * s, 40 * s, 1e-2);
        EXPECT_NEAR(c[2].x * s, screen.width - 50 * s, 1e-2);
        EXPECT_NEAR(c[2].y * s, screen.height - 60 * s, 1e-2);

        bar.CanvasCorners(c);
        EXPECT_NEAR((c[0].x + c[2].x) * 0.5f * s, screen.width * 0.5f, 1e-2);
        EXPECT_NEAR(c[0].y * s, 100 * s, 1e-2);
    }
}

TEST(UiLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    UiTestScene ui;
    Canvas& canvas = ui.AddCanvas("Canvas", 0);
    RectTransform& rect = ui.AddRect("Fill", canvas, {0, 0}, {0, 0});
    rect.SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot makes the test stricter: position and size both depend on it, yet the
    // offsets must read back exactly as set.
    rect.SetPivot({0.3f, 0.7f});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 10);
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 20);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -30);
    EXPECT_FLOAT_EQ(rect.OffsetMax().y, -40);
    // The anchors span the whole canvas, so the width is 1080 - 10 - 30 = 1040 and the height 1920
    // - 20 - 40 = 1860.
    EXPECT_FLOAT_EQ(rect.Rect().size.x, 1080 - 40);
    EXPECT_FLOAT_EQ(rect.Rect().size.y, 1920 - 60);
    // Moving the top-right corner 100 units further in must shrink the width to 940 and leave the
    // bottom-left corner in place.
    rect.SetOffsetMax({-130, -40});
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 10);
    EXPECT_FLOAT_EQ(rect.Rect().size.x, 1080 - 140);
}

TEST(UiLayout, NestedElementsScaleAndTurnAboutTheirPivot) {
    UiTestScene ui;
    Canvas& canvas = ui.AddCanvas("Canvas", 0);
    RectTransform& parent = ui.AddRect("Parent", canvas, {0.5f, 0.5f}, {400, 400});
    parent.SetPivot({0.5f, 0.5f});
    RectTransform& child = ui.AddRect("Child", parent, {1, 1}, {100, 50});
    child.SetPivot({1, 1});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    UISystem::Current().UpdateLayout();
    glm::vec2 c[4];
    child.CanvasCorners(c);
    // Parent spans 140..940 x 560..1360 after doubling about its centre (540, 960).
    EXPECT_NEAR(c[2].x, 940, 1e-3);
    EXPECT_NEAR(c[2].y, 1360, 1e-3);
    // The child doubles with its parent, from 100 x 50 to 200 x 100, and its pivot keeps it in the
    // parent's top-right corner: 940 - 200 = 740 and 1360 - 100 = 1260.
    EXPECT_NEAR(c[0].x, 740, 1e-3);
    EXPECT_NEAR(c[0].y, 1260, 1e-3);

    // The scale goes back to 1 so that the rotation is checked alone.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    parent.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    UISystem::Current().UpdateLayout();
    child.CanvasCorners(c);
    // A quarter turn counter-clockwise takes the parent's top-right corner (+200, +200) to (-200, +200).
    EXPECT_NEAR(c[2].x, 540 - 200, 1e-3);
    EXPECT_NEAR(c[2].y, 960 + 200, 1e-3);
    // The turned child covers x 340..390 and y 1060..1160, so (360, 1100) is inside. The second
    // point, (690, 1140), lies where the child was before the turn and must now miss.
    EXPECT_TRUE(child.ContainsCanvasPoint({540 - 200 + 20, 960 + 200 - 60}));
    EXPECT_FALSE(child.ContainsCanvasPoint({540 + 150, 960 + 180}));
}

} // namespace
} // namespace engine
