/*
 * Builds each widget from bare scene objects, sets its fields by hand, drives it through setters,
 * a tap or host steps, and reads the result back from rectangles, active flags, labels and
 * listeners. The fixture gives each test its own scene and one canvas, on which the widgets sit
 * beside their parts. Parts are assigned before the first call that uses them, and the tab menu
 * and the anchor are wired while their object is inactive. Setters are checked straight after the
 * call, while movement over time needs steps of the host first.
 */
#include "engine/ui/UiTestScene.h"
#include "support/TempDataDir.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "views/HintDot.h"
#include "views/NoticeableItem.h"
#include "views/ProgressBar.h"
#include "views/ProgressBarGrid.h"
#include "views/SpinnerBtn.h"
#include "views/StateSwitchBtn.h"
#include "views/TabMenu.h"
#include "views/TabMenuItem.h"
#include "views/UIAnchor.h"
#include "views/UIManager.h"
#include "views/ViewUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using testsupport::UiTestScene;

class WidgetsTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the data folder exists before the
    // scene and outlives it, and the canvas comes last because its initializer calls into the
    // scene.
    testsupport::TempDataDir data;
    UiTestScene ui;
    engine::Canvas& canvas = ui.AddCanvas("Canvas", 0);

    /// A 400 x 40 bar with margins of 5 and 4 whose second fill is the stretched element `delta`.
    ProgressBar& DeltaBar(engine::RectTransform*& delta) {
        engine::RectTransform& bar = ui.AddRect("Bar", canvas, {0.5f, 0.5f}, {400, 40});
        delta = &ui.AddRect("Delta", bar, {0, 0}, {0, 0});
        // Anchored to opposite corners, the element follows the bar's size, so its offsets alone
        // give its edges: width is 400 + OffsetMax.x - OffsetMin.x.
        delta->SetAnchors({0, 0}, {1, 1});
        auto& progress = bar.GetSceneObject().AddComponent<ProgressBar>();
        progress._DeltaFiller = &delta->GetSceneObject().AddComponent<engine::UiImage>();
        progress._Padding = {5, 4};
        return progress;
    }
};

TEST_F(WidgetsTest, ProgressBarClampsStretchesItsFillerAndMovesItsFlag) {
    engine::RectTransform& bar = ui.AddRect("Bar", canvas, {0.5f, 0.5f}, {400, 40});
    engine::RectTransform& fill = ui.AddRect("Fill", bar, {0, 0}, {0, 0});
    fill.SetAnchors({0, 0}, {1, 1});
    engine::RectTransform& flag = ui.AddRect("Flag", bar, {0.5f, 0.5f}, {10, 10});
    engine::RectTransform& label = ui.AddRect("Label", bar, {0.5f, 0.5f}, {100, 40});
    auto& progress = bar.GetSceneObject().AddComponent<ProgressBar>();
    progress._Filler = &fill.GetSceneObject().AddComponent<engine::UiImage>();
    progress._Flag = &flag.GetTransform();
    progress._Label = &label.GetSceneObject().AddComponent<engine::Text>();
    progress._Padding = {5, 4};

    struct FillCase {
        float set;
        float stored;
        const char* label;
    };
    // The first two values lie outside 0 to 1 and are stored clamped. The labels round to the
    // nearest whole percent with halves going up: 12.5 becomes 13%, while 0.4 becomes 0%.
    const FillCase cases[] = {{1.2f, 1.0f, "100%"},    {-0.5f, 0.0f, "0%"},     {0.25f, 0.25f, "25%"},
                              {0.666f, 0.666f, "67%"}, {0.125f, 0.125f, "13%"}, {0.004f, 0.004f, "0%"}};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.set);
        progress.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(progress.FillAmount(), c.stored);
        EXPECT_EQ(progress.Label()->GetText(), c.label);
        // The filler spans the inner width (400 - 2 x 5) times the fill, from the left margin.
        const engine::UiRect r = fill.Rect();
        EXPECT_NEAR(r.size.x, 390 * c.stored, 1e-3);
        EXPECT_NEAR(r.size.y, 40 - 8, 1e-3);
        EXPECT_NEAR(fill.OffsetMin().x, 5, 1e-3);
        // The flag travels the bar's full 400 units rather than the inner 390, measured from the
        // centre: at 0.25 it stands at 100 - 200 = -100, while the filler is 97.5 wide.
        EXPECT_NEAR(flag.AnchoredPosition().x, 400 * c.stored - 200, 1e-3);
    }

    auto& image = *progress._Filler;
    // With a Filled image the fraction is handed to the image's own fill amount, so that is what
    // is read here instead of the rectangle.
    image.SetType(engine::ImageType::Filled);
    progress.SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.4f);
    // A radial fill turns the flag instead of sliding it. A quarter turn clockwise is -90 degrees,
    // which reads back as 270.
    image.SetFillMethod(engine::FillMethod::Radial360);
    progress.SetFillAmount(0.25f);
    EXPECT_NEAR(flag.GetTransform().LocalEulerAngles().z, 270.0f, 1e-2) << "clockwise: a quarter turn back";

    // With label updates off, the text from the previous call at 0.25 has to survive the change to
    // 0.9.
    progress._UpdateLabel = false;
    progress.SetFillAmount(0.9f);
    EXPECT_EQ(progress.Label()->GetText(), "25%");
}

TEST_F(WidgetsTest, ProgressBarDeltaFillUsesTheFullLength) {
    engine::RectTransform* deltaRect = nullptr;
    ProgressBar& progress = DeltaBar(deltaRect);
    engine::RectTransform& delta = *deltaRect;
    progress.SetDeltaFillAmount(0.5f);
    // Half of the full 400 less the far margin gives -205, which puts the right edge at 195. With
    // the left edge at 5 the fill is 190 wide, where the main filler would be 390 x 0.5 = 195.
    EXPECT_NEAR(delta.OffsetMax().x, 400 * 0.5f - 400 - 5, 1e-3);
    EXPECT_NEAR(delta.OffsetMin().x, 5, 1e-3);
    progress.SetDeltaFillAmount(3.0f);
    EXPECT_FLOAT_EQ(progress.DeltaFillAmount(), 1.0f);
}

TEST_F(WidgetsTest, AReversedDeltaFillGrowsFromTheFarEndAsLongAsTheForwardOne) {
    engine::RectTransform* deltaRect = nullptr;
    ProgressBar& progress = DeltaBar(deltaRect);
    engine::RectTransform& delta = *deltaRect;
    struct Case {
        FlagAxis axis;
        FlagAxis forward;
        bool vertical;
    };
    // Each reversed axis is paired with its forward twin, whose size serves as the expected value,
    // so no length formula is repeated here.
    const Case cases[] = {{FlagAxis::ReverseX, FlagAxis::X, false}, {FlagAxis::ReverseY, FlagAxis::Y, true}};
    for (const Case& c : cases) {
        for (const float d : {0.25f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(c.axis) << " at " << d);
            progress._Axis = c.forward;
            progress.SetDeltaFillAmount(d);
            // The rectangle is copied, because the same element is laid out again below. A new
            // axis is followed by another SetDeltaFillAmount before measuring, so that the layout
            // uses it.
            const engine::UiRect forward = delta.Rect();
            progress._Axis = c.axis;
            progress.SetDeltaFillAmount(d);
            const engine::UiRect reversed = delta.Rect();
            EXPECT_NEAR(reversed.size.x, forward.size.x, 1e-3);
            EXPECT_NEAR(reversed.size.y, forward.size.y, 1e-3);
            // The far end: the bar's top or right edge less the margin.
            if (c.vertical) {
                EXPECT_NEAR(delta.OffsetMax().y, -4, 1e-3);
            } else {
                // Only the growing end differs between the directions. At 0.25 both fills are 90
                // wide, the forward one from 5 to 95 and the reversed one from 305 to 395.
                EXPECT_NEAR(delta.OffsetMax().x, -5, 1e-3);
            }
        }
    }
}

TEST_F(WidgetsTest, ProgressBarGridClampsAndPointsAtTheNextSlot) {
    auto& grid =
        ui.AddRect("Grid", canvas, {0.5f, 0.5f}, {10, 10}).GetSceneObject().AddComponent<ProgressBarGrid>();
    std::vector<engine::Transform*> slots;
    for (int i = 0; i < 4; ++i) {
        slots.push_back(&ui.AddRect("Slot" + std::to_string(i), grid, {0, 0}, {1, 1}).GetTransform());
        grid._Grids.emplace_back(slots.back());
    }
    // There are more marks than slots on purpose: progress can then pass the slot count, and the
    // next slot has to wrap round, 6 mod 4 giving index 2.
    for (int i = 0; i < 6; ++i) {
        grid._GridFillers.emplace_back(
            &ui.AddRect("Mark" + std::to_string(i), grid, {0, 0}, {1, 1}).GetTransform());
    }
    grid.SetProgress(6);
    EXPECT_EQ(grid.NextGridTrans(), slots[2]) << "6 mod 4";
    // With five marks left, 6 is cut to 5. The limit is the number of marks, not the four slots.
    grid._GridFillers.pop_back();
    grid.SetProgress(6);
    EXPECT_EQ(grid.Progress(), 5);
    EXPECT_TRUE(grid._GridFillers[4]->GetSceneObject().ActiveSelf());
    // Progress 2 lights indices 0 and 1, so index 2 is the first mark that must go dark again.
    grid.SetProgress(2);
    EXPECT_FALSE(grid._GridFillers[2]->GetSceneObject().ActiveSelf());
    grid.SetSlots(3);
    EXPECT_FALSE(slots[3]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(slots[2]->GetSceneObject().ActiveSelf());
    // A negative count is stored as zero.
    grid.SetSlots(-1);
    EXPECT_EQ(grid.Slots(), 0);
}

TEST_F(WidgetsTest, SpinnerPicksOptionsAcrossItsSwingAndWrapsAtTheEnd) {
    auto& spinner =
        ui.AddRect("Spinner", canvas, {0.5f, 0.5f}, {300, 100}).GetSceneObject().AddComponent<SpinnerBtn>();
    spinner._Arrow = &ui.AddRect("Arrow", spinner, {0.5f, 0.5f}, {10, 10}).GetTransform();
    for (int i = 0; i < 3; ++i) {
        spinner._Options.emplace_back(
            &ui.AddRect("Option", spinner, {0, 0}, {1, 1}).GetSceneObject().AddComponent<engine::Text>());
    }
    struct OptionCase {
        float rotation;
        int option;
    };
    // The swing from -30 to 30 is split evenly among the three options, 20 degrees each: 0 gives
    // (0 + 30) / 20 = 1.5, so option 1, and 29 gives 2.95, so option 2. At exactly 30 the quotient
    // reaches 3, one past the last option, and wraps to 0.
    for (const OptionCase c : {OptionCase{-30, 0}, {0, 1}, {29, 2}, {30, 0}, {31, 0}}) {
        spinner.SetRotation(c.rotation);
        EXPECT_EQ(spinner.GetOption(), c.option) << "at " << c.rotation;
    }

    std::vector<int> heard;
    spinner.AddOnOptionSwitchListener([&](int option) { heard.push_back(option); });
    spinner.Trigger();
    ui.host.Step(40); // 60 degrees a second: 0 -> 30 and back to about 6
    EXPECT_EQ(spinner.Halt(), 1);
    // The loop above ended on option 0, so the start at 0 degrees is itself heard as 1. Then come
    // 2 past 10 degrees, 0 at the turning point, and 2 and 1 on the way back.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0, 2, 1})) << "each change heard once, the wrap at +30 included";
    const float stopped = spinner.Rotation();
    // Further steps after Halt must leave the arrow where it stopped.
    ui.host.Step(10);
    EXPECT_FLOAT_EQ(spinner.Rotation(), stopped);

    spinner._BtnType = SpinnerBtnType::Linear;
    spinner.SetRotation(15);
    // The linear type slides the arrow instead of turning it: 15 of 30 degrees is half of the 150
    // units from centre to edge, so 75.
    EXPECT_NEAR(spinner._Arrow->LocalPosition().x, 300 * 0.5f * 15 / 30, 1e-3);
}

TEST_F(WidgetsTest, BinderKeepsItsViewsAndHandsSurplusOnesToRemove) {
    std::vector<int> removed;
    int made = 0;
    // The term 0 * ++made counts the calls that create a view without changing the view's value.
    auto binder = ViewUtils::Bind<int, int>(
        {1, 2, 3, 4, 5}, [&](const int& datum) { return datum * 10 + 0 * ++made; },
        [](const int& datum, int& view) { view = datum * 10; }, [&](int& view) { removed.push_back(view); });
    binder.Render();
    EXPECT_EQ(binder.Views.size(), 5u);
    // Three data now face five views. The first three views are rewritten to 70, 80 and 90, and
    // the other two stay in the list with their old 40 and 50 and go to the remove callback.
    binder.UpdateData({7, 8, 9});
    EXPECT_EQ(binder.Views.size(), 5u);
    EXPECT_EQ(removed, (std::vector<int>{40, 50}));
    EXPECT_EQ(binder.Views[0], 70);
    binder.Render();
    EXPECT_EQ(removed, (std::vector<int>{40, 50, 40, 50})) << "on each later render";
    // The datum comes first and the index second: view 2 is redrawn from datum 1 and becomes 10.
    binder.UpdateDatumAt(1, 2);
    EXPECT_EQ(binder.Views[2], 10);
    // Views were created by the first render alone; later updates reuse them.
    EXPECT_EQ(made, 5);
}

// Replaces the tab's two animations with a flag that tells which of them was asked for last, so a
// highlight can be checked without playing anything.
class SwitchCounter : public engine::Cloneable<SwitchCounter, TabMenuItem> {
public:
    void PlaySwitchOnAnim() override { on = true; }
    void PlaySwitchOffAnim() override { on = false; }
    bool on = false;
};

TEST_F(WidgetsTest, TabMenuLedByTabsMovesThePageButLeavesTheHighlightUntilChangeTab) {
    engine::RectTransform& view = ui.AddRect("Pages", canvas, {0.5f, 0.5f}, {1000, 800});
    engine::RectTransform& content = ui.AddRect("Content", view, {0, 1}, {0, 0});
    for (int i = 0; i < 3; ++i) {
        ui.AddRect("Page", content, {0, 1}, {1, 1});
    }
    auto& snap = view.GetSceneObject().AddComponent<engine::ScrollSnap>();
    snap.SetContent(&content);
    // With no snap time a page turn is complete as soon as it is asked for, so the panel can be
    // checked right after the tap.
    snap.SetSnapSeconds(0);
    snap.Refresh();

    engine::RectTransform& tabs = ui.AddRect("Tabs", canvas, {0.5f, 0}, {900, 200}, {0, 100});
    std::vector<SwitchCounter*> items;
    for (int i = 0; i < 3; ++i) {
        engine::UiImage& tab = ui.AddImage("Tab", tabs, {0, 0.5f}, {300, 200}, {i * 300.0f, 0});
        tab.GetSceneObject().AddComponent<engine::Button>();
        items.push_back(&tab.GetSceneObject().AddComponent<SwitchCounter>());
    }
    // The menu must not start before its container, mode and listener are set. Activation then
    // highlights tab 0.
    tabs.GetSceneObject().SetActive(false);
    auto& menu = tabs.GetSceneObject().AddComponent<TabMenu>();
    menu._Container = &snap;
    menu._ControlMode = TabMenuControlMode::MENU_CONTROL_PAGE;
    int changes = 0;
    menu.OnMenuTabChanged.Add([&] { ++changes; });
    tabs.GetSceneObject().SetActive(true);
    EXPECT_TRUE(items[0]->on);

    ui.Tap({450, 100}); // the middle tab
    EXPECT_EQ(snap.CurrentPanel(), 1);
    EXPECT_EQ(menu.CurrTab(), 0) << "the page moved, the highlight stayed";
    EXPECT_TRUE(items[0]->on);

    // ChangeTab is a routine and does its work over several steps: the old page still shows after
    // 10 of them and the new one by 30.
    menu.StartRoutine(menu.ChangeTab(2));
    ui.host.Step(10);
    EXPECT_EQ(snap.CurrentPanel(), 1);
    ui.host.Step(20);
    EXPECT_EQ(snap.CurrentPanel(), 2);
    EXPECT_EQ(menu.CurrTab(), 2);
    EXPECT_TRUE(items[2]->on);
    EXPECT_FALSE(items[0]->on);
    // The listener was in place before activation, so a count of one also shows that neither the
    // activation nor the tap raised the event.
    EXPECT_EQ(changes, 1);

    menu._ControlMode = TabMenuControlMode::TWO_WAY_CONTROL;
    snap.GoToPanel(0);
    EXPECT_EQ(menu.CurrTab(), 0) << "turning the page switches the tab in two-way mode";
}

TEST_F(WidgetsTest, StateSwitchHintDotAndNoticeMark) {
    auto& states =
        ui.AddRect("States", canvas, {0.5f, 0.5f}, {10, 10}).GetSceneObject().AddComponent<StateSwitchBtn>();
    for (int i = 0; i < 3; ++i) {
        states._StateObjects.emplace_back(&ui.AddRect("State", states, {0, 0}, {1, 1}).GetSceneObject());
    }
    int changes = 0;
    states._OnStateChange.Add([&] { ++changes; });
    states.SetState(2);
    // Setting the current state again must not raise the event a second time.
    states.SetState(2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(states._StateObjects[2]->ActiveSelf());
    EXPECT_FALSE(states._StateObjects[0]->ActiveSelf());

    engine::UiImage& dotImage = ui.AddImage("Dot", canvas, {0, 0}, {10, 10});
    auto& dot = dotImage.GetSceneObject().AddComponent<HintDot>();
    dot.Refresh();
    EXPECT_FALSE(dotImage.Enabled()) << "no getter: hidden";
    dot.AddListener([] { return true; });
    // The getters are not combined: the earlier one still returns true, yet the dot stays hidden.
    dot.AddListener([] { return false; });
    dot.Refresh();
    EXPECT_FALSE(dotImage.Enabled()) << "the getter added last decides";
    dot.AddListener([] { return true; });
    dot.Refresh();
    EXPECT_TRUE(dotImage.Enabled());

    auto& item = ui.AddRect("Item", canvas, {0, 0}, {10, 10}).GetSceneObject().AddComponent<NoticeableItem>();
    item._NoticeIcon = &ui.AddImage("Icon", item, {0, 0}, {5, 5});
    item.SetIsActive(false);
    EXPECT_FALSE(item.IsActive());
    item.SetIsActive(true);
    EXPECT_TRUE(item.IsActive());
    // The mark was last switched on, so the false below comes from the item's own object being
    // inactive.
    item.GetSceneObject().SetActive(false);
    EXPECT_FALSE(item.IsActive()) << "hidden with its parent";
}

TEST_F(WidgetsTest, AnchorKeepsAUiMarkerOverAWorldPoint) {
    UIManager& manager = UIManager::Instance();
    engine::SceneObject& cameraObject = ui.host.GetScene().CreateObject("ArenaCamera");
    // The balloon starts at the origin, so from here it lies ten units straight ahead of the
    // camera.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    manager._CameraRefs[UILayer::DEFAULT] = &cameraObject.AddComponent<engine::Camera>();

    engine::RectTransform& marker =
        ui.AddRect("Marker", manager.GetCanvas(UILayer::OVERLAY), {0, 0}, {50, 50});
    // A centred pivot puts the marker's middle, not a corner, over the followed point.
    marker.SetPivot({0.5f, 0.5f});
    engine::SceneObject& balloon = ui.host.GetScene().CreateObject("Balloon");
    balloon.SetActive(false);
    auto& anchor = balloon.AddComponent<UIAnchor>();
    anchor._Target = &marker.GetSceneObject();
    anchor._UILayerIndex = UILayer::OVERLAY;
    balloon.SetActive(true);
    // The anchor places its marker while the host steps, so each new position needs steps before
    // it is measured.
    ui.host.Step(2);
    // The anchor uses the given scene object itself, not a copy, which lets the test measure the
    // marker directly.
    EXPECT_EQ(anchor.Reference(), &marker.GetSceneObject());
    glm::vec2 corners[4];
    marker.CanvasCorners(corners);
    // Corners 0 and 2 are opposite, so their mean is the marker's centre. The expected 540 and 960
    // are half of a 1080 x 1920 canvas.
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, 540, 0.5)
        << "a point straight ahead shows at the centre";
    EXPECT_NEAR((corners[0].y + corners[2].y) * 0.5f, 960, 0.5);

    balloon.GetTransform().SetPosition({2, 0, 0});
    ui.host.Step(2);
    marker.CanvasCorners(corners);
    EXPECT_GT((corners[0].x + corners[2].x) * 0.5f, 600) << "a point to the right shows to the right";

    // The marker is shown and hidden together with the balloon, at once and without a step.
    balloon.SetActive(false);
    EXPECT_FALSE(marker.GetSceneObject().ActiveSelf());
    balloon.SetActive(true);
    EXPECT_TRUE(marker.GetSceneObject().ActiveSelf());
    ui.host.GetScene().Destroy(balloon);
    ui.host.Step(1);
    // Looked up by name, since the marker variable must not be used once its object is destroyed.
    EXPECT_EQ(ui.host.GetScene().Find("Marker"), nullptr) << "the reference goes with the anchor";
}

} // namespace
} // namespace game
