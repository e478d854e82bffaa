/*
 * Drives the window manager that `UIManager::Instance()` returns against small prefabs built in
 * code, and checks what it opens, closes, reuses and destroys. `SetUp` registers the prefabs
 * before each test body, so an id given to the manager resolves to a root object carrying a
 * recording view. The tests then read the result back from two sides: the manager's own queries,
 * and the counters and lists the recording views keep. Steps of the test host stand between an
 * action and its check where a transition, a destruction or a scene load needs frames to pass.
 */
#include "engine/ui/UiTestScene.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

#include "data/CommonDataCollection.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Errors.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WindowToggle.h"
#include "views/ClickEventListener.h"
#include "views/CloudTransition.h"
#include "views/DragEventListener.h"
#include "views/FlashTransition.h"
#include "views/ISettlementPanel.h"
#include "views/IToast.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game {
namespace {

/// A view that counts its hooks and keeps a bit of state, as a real view would.
class CountingView : public engine::Cloneable<CountingView, UIWindow> {
public:
    // The two counts tell a repeated open from a reopening: opening a window that is already open
    // leaves `opens` at 1, while a close followed by an open brings it to 2 with `closes` at 1.
    void OnWindowOpen() override { ++opens; }
    void OnWindowClose() override { ++closes; }
    int opens = 0;
    int closes = 0;
    // Nothing in the view writes this. A test sets it and reads it after a reopening: the old
    // value means the same instance came back, 0 means a new one was built.
    int state = 0;
};

/// A toast that keeps what it is shown and hands back its clear callback.
class FakeToast : public engine::Cloneable<FakeToast>, public IToast {
public:
    // Appends instead of overwriting, so two toasts sent to one overlay can be checked for both
    // content and order.
    void ShowToast(const std::string& content) override { shown.push_back(content); }
    // Only stores the callback. The test runs `onClear` itself, at the moment a real toast would
    // report that it has nothing left to show.
    void SetOnClear(std::function<void()> value) override { onClear = std::move(value); }
    std::vector<std::string> shown;
    std::function<void()> onClear;
};

/// A settlement view that records the panel it was asked for.
class FakeSettlement : public engine::Cloneable<FakeSettlement, UIWindow>, public ISettlementPanel {
public:
    // The list grows across openings, so two panels in one list also show that one instance served
    // both calls.
    void DisplayPanel(int s) override { panels.push_back(s); }
    std::vector<int> panels;
};

// Registration goes through static calls and is repeated by the `SetUp` of each test, so a path
// already known is skipped. The first builder for a path therefore wins; a different builder
// passed later for the same path is dropped without notice.
void RegisterOnce(const std::string& path, engine::Prefabs::Builder builder) {
    if (!engine::Prefabs::IsRegistered(path)) {
        engine::Prefabs::Register(path, std::move(builder));
    }
}

// Builds the common window root: a stretched rect, a canvas group the transitions and input
// blocking act on, and the counting view. With `withTransitions` it also gets a scale and a fade;
// the fade's 0.0 is the alpha the closing test reads right after opening.
void BuildView(engine::SceneObject& root, bool withTransitions) {
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::CanvasGroup>();
    if (withTransitions) {
        auto& toggle = root.AddComponent<engine::WindowToggle>();
        toggle.Transitions().push_back({engine::WindowTransition::Kind::Scale, 0.8f, 0.2f});
        toggle.Transitions().push_back({engine::WindowTransition::Kind::Fade, 0.0f, 0.2f});
    }
    root.AddComponent<CountingView>();
}

// The path prefixes are part of the contract with the manager: it looks a window up under
// "Prefabs/Windows/" plus its id, and a rig under "Prefabs/WindowItems/" plus its name. A test
// that needs another window must register it under the same scheme.
void RegisterPrefabs() {
    RegisterOnce("Prefabs/Windows/TestViewA", [](engine::SceneObject& root) { BuildView(root, false); });
    RegisterOnce("Prefabs/Windows/TestViewB", [](engine::SceneObject& root) { BuildView(root, false); });
    RegisterOnce("Prefabs/Windows/TestFadingView", [](engine::SceneObject& root) { BuildView(root, true); });
    // Uses the real `CloudTransition` component, unlike the toast and the settlement view below,
    // because its test calls `OnInterval` and `OnComplete` on it.
    RegisterOnce("Prefabs/Windows/" + WindowID::CloudTransition, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<CloudTransition>();
    });
    RegisterOnce("Prefabs/Windows/" + WindowID::Toast, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<FakeToast>();
    });
    RegisterOnce("Prefabs/Windows/" + WindowID::SettlementView, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<FakeSettlement>();
    });
    // The rigs stay empty: the tests look at where the manager puts them and under which parent,
    // not at their content.
    for (const char* rig : {"RigA", "RigB", "RigC"}) {
        RegisterOnce(std::string("Prefabs/WindowItems/") + rig, [](engine::SceneObject&) {});
    }
}

class UIManagerTest : public testing::Test {
protected:
    void SetUp() override { RegisterPrefabs(); }

    // Dereferences without a check, and the lookup gives null for a window that is closed, so call
    // this only while the window is open.
    CountingView& View(const std::string& id) { return *manager.GetOpenedWindowComponent<CountingView>(id); }
    // Counts over the bridge's list of recent calls, which this fixture does not clear. Callers
    // take a count before the action and compare the difference.
    static int Vibrations() {
        const auto& calls = engine::AndroidBridge::RecentCalls();
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [](const std::string& call) { return call.ends_with(".vibrate"); }));
    }

    // Members are built in this order and destroyed in reverse, so the temporary data directory is
    // there before the scene starts and is removed after it is gone. `manager` is a reference and
    // owns nothing.
    testsupport::TempDataDir data;
    testsupport::UiTestScene ui;
    UIManager& manager = UIManager::Instance();
};

TEST_F(UIManagerTest, OpeningTwiceMakesOneInstanceAndOpensItOnce) {
    manager.OpenWindow("TestViewA", UILayer::OVERLAY);
    // The address is kept to compare with the lookup after the second call; equal addresses mean
    // no second instance replaced the first.
    engine::SceneObject& first = manager.GetOpenedWindow("TestViewA");
    manager.OpenWindow("TestViewA", UILayer::OVERLAY);
    EXPECT_EQ(&manager.GetOpenedWindow("TestViewA"), &first);
    EXPECT_EQ(View("TestViewA").opens, 1);
    EXPECT_EQ(first.Parent(), &manager.GetCanvas(UILayer::OVERLAY).GetSceneObject());
    EXPECT_TRUE(manager.IsOpenAtLayer("TestViewA", UILayer::OVERLAY));
}

TEST_F(UIManagerTest, AReopenedWindowKeepsItsFirstLayerAndItsState) {
    manager.OpenWindow("TestViewA", UILayer::OVERLAY);
    View("TestViewA").state = 42;
    // With `false` the instance is kept: still loaded, no longer opened, and hidden from the
    // component lookup, which returns null.
    manager.CloseWindow("TestViewA", false);
    EXPECT_TRUE(manager.IsWindowLoaded("TestViewA"));
    EXPECT_FALSE(manager.IsWindowOpened("TestViewA"));
    EXPECT_EQ(manager.GetOpenedWindowComponent<CountingView>("TestViewA"), nullptr);

    // The layer argument matters only when an instance is created. Here one exists, so the window
    // comes back on OVERLAY although OVERLAY_UPPER was asked for.
    manager.OpenWindow("TestViewA", UILayer::OVERLAY_UPPER);
    EXPECT_FALSE(manager.IsOpenAtLayer("TestViewA", UILayer::OVERLAY_UPPER));
    EXPECT_TRUE(manager.IsOpenAtLayer("TestViewA", UILayer::OVERLAY));
    EXPECT_EQ(View("TestViewA").state, 42) << "the same instance, as the view left it";
    EXPECT_EQ(View("TestViewA").opens, 2);
    EXPECT_EQ(View("TestViewA").closes, 1);

    // With `true` the instance is dropped. One frame is stepped before the manager is asked
    // whether the window is still loaded.
    manager.CloseWindow("TestViewA", true);
    ui.host.Step(1);
    EXPECT_FALSE(manager.IsWindowLoaded("TestViewA"));
    manager.OpenWindow("TestViewA", UILayer::OVERLAY_UPPER);
    EXPECT_EQ(View("TestViewA").state, 0) << "force-cleared: a fresh instance";
    EXPECT_TRUE(manager.IsOpenAtLayer("TestViewA", UILayer::OVERLAY_UPPER))
        << "a fresh instance takes the new layer";
}

TEST_F(UIManagerTest, OpenOnlyLooksAtEveryLayer) {
    manager.OpenWindow("TestViewA", UILayer::OVERLAY);
    EXPECT_TRUE(manager.IsOpenOnly("TestViewA"));
    // The second window goes to a different layer on purpose: a check limited to the first
    // window's own layer would still report it as the only one.
    manager.OpenWindow("TestViewB", UILayer::UI_TOP);
    EXPECT_FALSE(manager.IsOpenOnly("TestViewA"));
    manager.CloseWindow("TestViewB", false);
    EXPECT_TRUE(manager.IsOpenOnly("TestViewA"));
    // Closing an id that was never opened is accepted, even with the force flag, and changes
    // nothing.
    manager.CloseWindow("NeverOpened", true);
    EXPECT_TRUE(manager.IsOpenOnly("TestViewA"));
}

TEST_F(UIManagerTest, MissingWindowsAndLayersAreErrorsThatRecordNothing) {
    // Must exist before the failing call, since it is read afterwards for the error that call
    // logged.
    testsupport::LogCapture log;
    EXPECT_THROW(manager.OpenWindow("NoSuchView", UILayer::OVERLAY), engine::NullReferenceError);
    EXPECT_FALSE(manager.IsWindowLoaded("NoSuchView"));
    const auto errors = log.Messages(engine::LogType::Error);
    // An `ASSERT`, because `back()` on an empty vector is undefined behaviour; the test has to
    // stop here if nothing was logged.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Prefab Prefabs/Windows/NoSuchView does not exist");
    // This window has a prefab but has not been opened in this test, so the lookup throws instead
    // of opening it.
    EXPECT_THROW(manager.GetOpenedWindow("TestViewA"), engine::KeyNotFoundError);
    EXPECT_THROW(manager.GetSceneObject("Nothing"), engine::KeyNotFoundError);
    EXPECT_THROW(manager.GetCanvas(5), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(manager.GetCamera(-1), engine::ArgumentOutOfRangeError);
    // The prefab exists and only the layer is out of range. The check after it makes sure that the
    // refused call left no half-opened window behind.
    EXPECT_THROW(manager.OpenWindow("TestViewA", 9), engine::ArgumentOutOfRangeError);
    EXPECT_FALSE(manager.IsWindowLoaded("TestViewA"));
}

TEST_F(UIManagerTest, ClosingPlaysTheHideTransitionsThenDeactivates) {
    manager.OpenWindow("TestFadingView", UILayer::OVERLAY);
    // The reference stays usable to the end of the test because the window is closed with `false`,
    // which deactivates the object but keeps it.
    engine::SceneObject& window = manager.GetOpenedWindow("TestFadingView");
    auto* group = window.GetComponent<engine::CanvasGroup>();
    // Read before any frame has been stepped, so the start value of the fade is what shows.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "the show transition starts from clear";
    ui.host.Step(20);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(window.GetTransform().LocalScale().x, 1.0f);

    manager.CloseWindow("TestFadingView", false);
    // Input is cut in the closing call itself, before the fade has moved, so a window on its way
    // out cannot be clicked.
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    // Two frames fall inside the hide transitions, twenty more go past their end. Deactivation has
    // to wait for that end, or the fade would not be seen.
    ui.host.Step(2);
    EXPECT_TRUE(window.ActiveSelf()) << "still fading out";
    ui.host.Step(20);
    EXPECT_FALSE(window.ActiveSelf());

    // Reopening must undo what closing did: the object is active and the group takes input again,
    // without a frame in between.
    manager.OpenWindow("TestFadingView", UILayer::OVERLAY);
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_TRUE(group->Interactable());
}

TEST_F(UIManagerTest, RenderTextureRigsStandInSlotsAndForceClearClosesTheGap) {
    RegisterOnce("Prefabs/Windows/" + WindowID::Toast, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<FakeToast>();
    });
    RegisterOnce("Prefabs/Windows/" + WindowID::SettlementView, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<FakeSettlement>();
    });
    // The order of opening decides the slots, 50 units apart along x: RigA at 0, RigB at 50, RigC
    // at 100.
    for (const char* rig : {"RigA", "RigB", "RigC"}) {
        manager.OpenRenderTexture(rig);
    }
    // Looks the rig up again on each call, so it reads the current position, and it throws for a
    // rig that has been cleared.
    auto x = [&](const char* rig) { return manager.GetSceneObject(rig).GetTransform().LocalPosition().x; };
    EXPECT_FLOAT_EQ(x("RigA"), 0);
    EXPECT_FLOAT_EQ(x("RigB"), 50);
    EXPECT_FLOAT_EQ(x("RigC"), 100);
    EXPECT_EQ(manager.GetSceneObject("RigA").Parent()->Name(), "RenderTextureGroup");

    // A plain close only hides the rig. Its slot stays taken, so RigC does not move and RigB
    // returns to 50.
    manager.CloseRenderTexture("RigB", false);
    EXPECT_FALSE(manager.IsSceneObjectOpen("RigB"));
    EXPECT_FLOAT_EQ(x("RigC"), 100);
    manager.OpenRenderTexture("RigB");
    EXPECT_TRUE(manager.IsSceneObjectOpen("RigB"));
    EXPECT_FLOAT_EQ(x("RigB"), 50) << "a rig keeps its slot";

    // A forced close frees the slot and the rigs behind it move up: RigC goes from 100 to 50,
    // while RigA, in front of the gap, stays at 0.
    manager.CloseRenderTexture("RigB", true);
    EXPECT_FLOAT_EQ(x("RigA"), 0);
    EXPECT_FLOAT_EQ(x("RigC"), 50);
    EXPECT_THROW(manager.GetSceneObject("RigB"), engine::KeyNotFoundError);
    manager.CloseRenderTexture("NeverOpened", true);
}

TEST_F(UIManagerTest, ASecondCloudTransitionWhileTheCloudsShowIsIgnored) {
    std::vector<std::string> log;
    // The completion callback comes first and the interval callback second, the reverse of the
    // order in which they run.
    manager.DisplayTransition([&] { log.push_back("complete"); }, [&] { log.push_back("interval"); });
    EXPECT_TRUE(manager.IsSceneObjectOpen(WindowID::CloudTransition));
    manager.DisplayTransition([&] { log.push_back("second complete"); },
                              [&] { log.push_back("second interval"); });
    // The test fires both moments by hand instead of waiting for the animation. The log then holds
    // just the first pair, so the second call neither queued nor replaced its callbacks.
    auto* clouds = manager.GetSceneObject(WindowID::CloudTransition).GetComponent<CloudTransition>();
    clouds->OnInterval();
    clouds->OnComplete();
    EXPECT_EQ(log, (std::vector<std::string>{"interval", "complete"}));
    EXPECT_FALSE(manager.IsSceneObjectOpen(WindowID::CloudTransition)) << "hidden, not destroyed";

    // Once the clouds are hidden a new transition is accepted, here without an interval callback.
    manager.DisplayTransition([&] { log.push_back("third complete"); }, nullptr);
    EXPECT_TRUE(manager.IsSceneObjectOpen(WindowID::CloudTransition));
}

TEST_F(UIManagerTest, ToastsShowOnTheTopLayerAndTheClearCallbackHidesThem) {
    manager.ShowToast("Level up!");
    manager.ShowToast("Wave 2");
    engine::SceneObject& overlay = manager.GetSceneObject(WindowID::Toast);
    EXPECT_EQ(overlay.Parent(), &manager.GetCanvas(UILayer::UI_TOP).GetSceneObject());
    auto* toast = overlay.GetComponent<FakeToast>();
    EXPECT_EQ(toast->shown, (std::vector<std::string>{"Level up!", "Wave 2"}));
    // Runs the callback the manager handed to the toast; the overlay is hidden by it but kept,
    // which the address comparison below confirms.
    toast->onClear();
    EXPECT_FALSE(manager.IsSceneObjectOpen(WindowID::Toast));
    manager.ShowToast("again");
    EXPECT_EQ(&manager.GetSceneObject(WindowID::Toast), &overlay) << "the same overlay, shown again";
    EXPECT_TRUE(manager.IsSceneObjectOpen(WindowID::Toast));
}

TEST_F(UIManagerTest, SettlementOpensOnTheUpperOverlayWithItsPanel) {
    manager.ShowSettlement(1);
    EXPECT_TRUE(manager.IsOpenAtLayer(WindowID::SettlementView, UILayer::OVERLAY_UPPER));
    // Closed without force so that the same view receives the second panel; its list then reads 1,
    // 3.
    manager.CloseWindow(WindowID::SettlementView, false);
    manager.ShowSettlement(3);
    auto* view = manager.GetOpenedWindowComponent<FakeSettlement>(WindowID::SettlementView);
    EXPECT_EQ(view->panels, (std::vector<int>{1, 3}));
}

TEST_F(UIManagerTest, FlashCoversThenUncoversAndBlocksInputMeanwhile) {
    engine::Canvas& canvas = manager.GetCanvas(UILayer::UI_TOP);
    engine::RectTransform& maskRect = ui.AddRect("Mask", canvas, {0.5f, 0.5f}, {0, 0});
    auto& mask = maskRect.GetSceneObject().AddComponent<engine::CanvasGroup>();
    // Turned off first, so that the blocking seen after `Display` can only come from the flash.
    mask.SetBlocksRaycasts(false);
    auto& flash = maskRect.GetSceneObject().AddComponent<FlashTransition>();
    // The mask has to be assigned before `Display`, which acts on it at once.
    flash._Mask = mask;
    std::vector<std::string> log;
    flash.Display([&] { log.push_back("complete"); }, [&] { log.push_back("interval"); });
    EXPECT_TRUE(mask.BlocksRaycasts());
    // At the interval the screen is fully covered, which is when content can be swapped unseen.
    // The other 35 frames run the flash to its end, where the mask is clear and lets input through
    // again.
    ui.host.Step(15); // 0.33 s
    EXPECT_EQ(log, (std::vector<std::string>{"interval"}));
    EXPECT_FLOAT_EQ(mask.Alpha(), 1.0f);
    ui.host.Step(35); // past 1.0 s
    EXPECT_EQ(log, (std::vector<std::string>{"interval", "complete"}));
    EXPECT_FLOAT_EQ(mask.Alpha(), 0.0f);
    EXPECT_FALSE(mask.BlocksRaycasts());
}

TEST_F(UIManagerTest, BoundButtonsVibrateOnEachBindingUnlessVibrationIsOff) {
    engine::Canvas& canvas = manager.GetCanvas(UILayer::OVERLAY);
    auto& button = ui.AddImage("Button", canvas, {0.5f, 0.5f}, {300, 300})
                       .GetSceneObject()
                       .AddComponent<engine::Button>();
    int clicks = 0;
    manager.BindBtnEvent(button, [&] { ++clicks; });
    // Bindings add up instead of replacing each other, and each brings its own vibration: one tap
    // gives 2 clicks and 2 vibrations.
    manager.BindBtnEvent(button, [&] { ++clicks; });
    const int before = Vibrations();
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Vibrations() - before, 2);

    // The setting is changed after binding, so it has to be looked up at the tap. Clicks go from 2
    // to 4 while the vibration count stays.
    CommonDataCollection::SetVibrationOn(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(Vibrations() - before, 2) << "no vibration while it is off";

    // Removes both bindings in one call; the third tap leaves the clicks at 4.
    manager.UnbindAllBtnEvents(button);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 4);
}

TEST_F(UIManagerTest, ClickListenersBindAndUnbind) {
    engine::Canvas& canvas = manager.GetCanvas(UILayer::OVERLAY);
    auto& listener = ui.AddImage("Area", canvas, {0.5f, 0.5f}, {300, 300})
                         .GetSceneObject()
                         .AddComponent<ClickEventListener>();
    int clicks = 0;
    // Kept in a variable because unbinding takes the same callback that was bound.
    auto onClick = [&] { ++clicks; };
    manager.BindClickEvent(listener, onClick);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    manager.UnbindClickEvent(listener, onClick);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIManagerTest, DragEventsNeedAllThreeCallbacks) {
    engine::Canvas& canvas = manager.GetCanvas(UILayer::OVERLAY);
    engine::SceneObject& area = ui.AddImage("Area", canvas, {0.5f, 0.5f}, {600, 600}).GetSceneObject();
    auto noop = [](engine::PointerEventData&) {};
    // One missing callback, or a missing object, makes the whole call do nothing. No listener
    // component is added, so an incomplete set cannot leave a half-working drag.
    manager.AddDragEvent(&area, noop, nullptr, noop);
    manager.AddDragEvent(nullptr, noop, noop, noop);
    EXPECT_EQ(area.GetComponent<DragEventListener>(), nullptr);

    std::vector<std::string> log;
    manager.AddDragEvent(
        &area, [&](engine::PointerEventData&) { log.push_back("begin"); },
        [&](engine::PointerEventData&) { log.push_back("drag"); },
        [&](engine::PointerEventData&) { log.push_back("end"); });
    // Press, move by 140 and release: enough movement to count as a drag, so each of the three
    // callbacks runs once and in order.
    ui.Finger({540, 960}, true);
    ui.Finger({540, 1100}, true);
    ui.Finger({540, 1100}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(UIManagerTest, ScenesLoadOnceAndReloadAfresh) {
    RegisterOnce("Scenes/Bonus", [](engine::SceneObject&) {});
    manager.OpenScene("Bonus");
    // The second call comes before the frame that follows the first, so asking twice in a row is
    // covered as well.
    manager.OpenScene("Bonus");
    ui.host.Step(1);
    engine::SceneObject* first = ui.host.GetScene().Find("Bonus");
    ASSERT_NE(first, nullptr);
    // A reload replaces the scene's object, which is why the pointers must differ after the next
    // frame.
    manager.ReloadScene("Bonus");
    ui.host.Step(1);
    engine::SceneObject* second = ui.host.GetScene().Find("Bonus");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    manager.CloseScene("Bonus");
    ui.host.Step(1);
    EXPECT_EQ(ui.host.GetScene().Find("Bonus"), nullptr);
    // Closing again is harmless, and the reload after it must not bring the scene back.
    manager.CloseScene("Bonus");
    manager.ReloadScene("Bonus");
    EXPECT_EQ(ui.host.GetScene().Find("Bonus"), nullptr) << "reloading a closed scene does nothing";
}

} // namespace
} // namespace game
