// Lifecycle corners: what happens when hooks add, destroy, activate or stop things mid-frame.

#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Entries have the form tag:hook, in call order. All Scripted components write here, and the
// fixture empties it before each test.
std::vector<std::string> journal;

// Records its hooks and runs an optional action in each.
class Scripted : public Cloneable<Scripted> {
public:
    explicit Scripted(std::string tag = "s") : tag(std::move(tag)) {}
    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", onStart); }
    void Update() override { Run("Update", onUpdate); }
    void OnDisable() override { Run("OnDisable", nullptr); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Run(paused ? "Pause" : "Unpause", nullptr); }
    void OnApplicationQuit() override { Run("Quit", nullptr); }

    std::string tag;
    // On an active object Awake and OnEnable run while the component is being added, so onAwake
    // and onEnable set afterwards come too late. A test that needs them adds the component to an
    // inactive object first.
    std::function<void(Scripted&)> onAwake, onEnable, onStart, onUpdate, onDestroy;

private:
    // The entry is written before the action runs, so whatever the action sets off appears after
    // the hook that caused it.
    void Run(const char* hook, const std::function<void(Scripted&)>& action) {
        journal.push_back(tag + ":" + hook);
        if (action) {
            action(*this);
        }
    }
};

class LifecycleEdgeTest : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Host host;
    // Must stay below host: members are initialised in the order of their declaration, and this
    // one is read from host.
    Scene& scene = host.GetScene();
};

// Never ends by itself: each resume counts one frame and waits again. The coroutine keeps the
// reference and not a copy, so the counter has to outlive it.
Routine CountFrames(int& frames) {
    for (;;) {
        co_await WaitForFrame();
        ++frames;
    }
}

TEST_F(LifecycleEdgeTest, AComponentDestroyedMidFrameStopsItsRoutinesAtOnce) {
    SceneObject& object = scene.CreateObject("a");
    Scripted& doomed = object.AddComponent<Scripted>("doomed");
    int frames = 0;
    doomed.StartRoutine(CountFrames(frames));
    Scripted& killer = scene.CreateObject("b").AddComponent<Scripted>("killer");
    killer.onUpdate = [&](Scripted&) { scene.Destroy(doomed); };
    host.Frame(); // routines resume after the Updates: the destroyed component's must not
    EXPECT_EQ(frames, 0);
    // A count of zero shows that the routine is gone from the scheduler, not just passed over in
    // this frame.
    EXPECT_EQ(host.Routines().ActiveCount(), 0u);
}

TEST_F(LifecycleEdgeTest, FindSkipsObjectsQueuedForDestruction) {
    SceneObject& object = scene.CreateObject("target");
    ASSERT_EQ(scene.Find("target"), &object);
    // No frame runs before the lookup, so the object still exists here and only its place in the
    // queue hides it.
    scene.Destroy(object);
    EXPECT_EQ(scene.Find("target"), nullptr);
    SceneObject& parent = scene.CreateObject("parent");
    scene.CreateObject("child", &parent.GetTransform());
    scene.Destroy(parent);
    // Only the parent was passed to Destroy; standing below a queued object is enough to be
    // skipped.
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(LifecycleEdgeTest, AComponentAddedWhileItsObjectActivatesIsEnabledOnce) {
    SceneObject& object = scene.CreateObject("a");
    object.SetActive(false);
    Scripted& first = object.AddComponent<Scripted>("first");
    first.onEnable = [](Scripted& self) {
        // The size is 1 only while first is alone, so the hook can't add a second component if it
        // runs again.
        if (self.GetSceneObject().Components().size() == 1) {
            self.GetSceneObject().AddComponent<Scripted>("added");
        }
    };
    // The activation enables first, whose hook adds a component to an object that is already
    // becoming active. That component gets its Awake and OnEnable once, and the activation still
    // under way must not enable it again.
    object.SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first:Awake", "first:OnEnable", "added:Awake", "added:OnEnable"}));
}

TEST_F(LifecycleEdgeTest, DisableAndDestroyHooksRunOnlyAfterEnableAndAwake) {
    SceneObject& sleeping = scene.CreateObject("sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<Scripted>("never-awoken");
    SceneObject& awake = scene.CreateObject("awake");
    // The component was awoken and enabled when it was added, so switching it off uses up its
    // OnDisable here. The journal is cleared afterwards to leave only the teardown.
    awake.AddComponent<Scripted>("disabled").SetEnabled(false);
    journal.clear();
    scene.Destroy(sleeping);
    scene.Destroy(awake);
    host.Frame();
    // Awoken but disabled: OnDestroy without OnDisable. Never awoken: nothing at all.
    EXPECT_EQ(journal, (std::vector<std::string>{"disabled:OnDestroy"}));
}

TEST_F(LifecycleEdgeTest, AComponentAddedDuringUpdateStartsBeforeItTicks) {
    Scripted& spawner = scene.CreateObject("spawner").AddComponent<Scripted>("spawner");
    // Gets the spawner's own Start and first Update out of the way before the journal is compared.
    host.Frame();
    spawner.onUpdate = [&](Scripted& self) {
        self.GetSceneObject().AddComponent<Scripted>("added");
        self.onUpdate = nullptr;
    };
    journal.clear();
    host.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner:Update", "added:Awake", "added:OnEnable"}));
    journal.clear();
    host.Frame();
    // In the frame of the addition only Awake and OnEnable ran. Start comes a frame later and
    // ahead of all Updates, even that of the older spawner.
    EXPECT_EQ(journal, (std::vector<std::string>{"added:Start", "spawner:Update", "added:Update"}));
}

TEST_F(LifecycleEdgeTest, PauseAndQuitSkipDisabledComponents) {
    scene.CreateObject("off").AddComponent<Scripted>("off").SetEnabled(false);
    SceneObject& inactive = scene.CreateObject("inactive");
    inactive.AddComponent<Scripted>("inactive");
    inactive.SetActive(false);
    scene.CreateObject("on").AddComponent<Scripted>("on");
    journal.clear();
    host.SetApplicationPaused(true);
    host.Quit();
    // Three states are compared: a component switched off, an object switched off, and one with
    // both on. Only the last hears of pause and quit.
    EXPECT_EQ(journal, (std::vector<std::string>{"on:Pause", "on:Quit"}));
}

TEST_F(LifecycleEdgeTest, ADestroyIssuedFromOnDestroyHappensInTheSameFrame) {
    SceneObject& first = scene.CreateObject("first");
    SceneObject& second = scene.CreateObject("second");
    second.AddComponent<Scripted>("second");
    Ref<SceneObject> secondRef = second;
    // Queues second while the destruction of first is already being carried out.
    first.AddComponent<Scripted>("first").onDestroy = [&](Scripted&) { scene.Destroy(second); };
    host.Frame();
    journal.clear();
    scene.Destroy(first);
    host.Frame();
    EXPECT_FALSE(secondRef);
    // The object first was queued before the frame and gets no Update. The object second is queued
    // only at the end of it, so it still ticks once, and then goes in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"second:Update", "first:OnDisable", "first:OnDestroy",
                                                 "second:OnDisable", "second:OnDestroy"}));
}

TEST_F(LifecycleEdgeTest, ADestroyedObjectLeavesTheSurviveLoadsRecord) {
    SceneObject& kept = scene.CreateObject("kept");
    scene.DontDestroyOnLoad(kept);
    // Proves that the record was there, as the checks below would otherwise pass without testing
    // its removal.
    ASSERT_TRUE(scene.IsDontDestroyOnLoad(kept));
    scene.Destroy(kept);
    host.Frame();
    // New objects often take the freed memory of the old one: none of them may inherit its record.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(scene.IsDontDestroyOnLoad(scene.CreateObject("new")));
    }
}

TEST_F(LifecycleEdgeTest, ClonesAreNamedAfterTheirOriginal) {
    SceneObject& original = scene.CreateObject("Balloon");
    scene.CreateObject("String", &original.GetTransform());
    SceneObject& clone = scene.Instantiate(original);
    EXPECT_EQ(clone.Name(), "Balloon(Clone)");
    EXPECT_EQ(clone.Children().at(0)->Name(), "String"); // only the root is renamed
    // The overload that places the clone follows the same naming rule.
    EXPECT_EQ(scene.Instantiate(original, glm::vec3(1), glm::quat(1, 0, 0, 0)).Name(), "Balloon(Clone)");
}

} // namespace
} // namespace engine
