/*
 * Checks when a component receives its hooks, and how the clock decides the number of fixed steps
 * in a frame. Recorder writes its hooks to a journal that the fixture clears before each test; the
 * tests create, disable, destroy or step, then compare it with an exact sequence. The clock tests
 * build their own host and report from FixedUpdate through a pointer to a local. The last test
 * covers finding overridden hooks at compile time. Destruction is carried out at the end of a
 * frame, so its results can be seen only after a Frame call.
 */
#include "support/LogCapture.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> journal;

class Recorder : public Cloneable<Recorder> {
public:
    explicit Recorder(std::string tag = "r") : tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override {
        if (recordFixed) {
            Note("FixedUpdate");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Unpause"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::string tag;
    // Frames of 1/45 s hold one or two fixed steps of 0.02 s; most tests leave them out.
    bool recordFixed = false;

private:
    void Note(const std::string& hook) { journal.push_back(tag + ":" + hook); }
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Host host;
    Scene& scene = host.GetScene();
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    scene.CreateObject("a").AddComponent<Recorder>().recordFixed = true;
    // Both hooks ran inside AddComponent, because the object was already active. Start is left to
    // the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    journal.clear();

    // One headless frame is 1/45 s: the first frame owes one fixed step of 0.02 s.
    host.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    SceneObject& object = scene.CreateObject("a");
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>();
    host.Step(3);
    // Three whole frames bring no hook at all: while its object has never been active, a component
    // is not even awoken.
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>("child");
    host.Frame();
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the object's own switch and stays on. ActiveInHierarchy also needs the parents
    // to be active.
    EXPECT_TRUE(child.ActiveSelf());
    host.Frame();
    // The single entry comes from SetActive, and the frame that followed added nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable"}));

    journal.clear();
    parent.SetActive(true);
    host.Frame();
    // Awake and Start happen once only.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnEnable", "child:Update", "child:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    Recorder& recorder = scene.CreateObject("a").AddComponent<Recorder>();
    recorder.SetEnabled(false);
    host.Frame();
    // The frame ran without a Start, which is still owed and comes in the first frame after
    // enabling, ahead of Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));

    journal.clear();
    recorder.SetEnabled(true);
    host.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>("child");
    Ref<SceneObject> parentRef = parent;
    Ref<Recorder> childRecorder = child.GetComponent<Recorder>();
    host.Frame();
    journal.clear();

    scene.Destroy(parent);
    // Until a frame has run, the object is alive and its Ref reads true; only the queue mark has
    // changed.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent.IsDestroyQueued());
    host.Frame();
    // Queued objects get no more per-frame calls; the hooks run at the end of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
    // The child went with its parent, so the Ref to a component on the child reads empty as well.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject& object = scene.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>();
    Ref<Recorder> ref = recorder;
    scene.Destroy(recorder);
    host.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // Queued before its first frame, the component never gets Start or Update. It was awake and
    // enabled, so OnDisable and OnDestroy still run.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachActiveComponents) {
    scene.CreateObject("a").AddComponent<Recorder>();
    journal.clear();
    host.SetApplicationPaused(true);
    // Repeats the state already set. Only a change is passed on, so the journal holds one Pause.
    host.SetApplicationPaused(true);
    host.SetApplicationPaused(false);
    host.Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Pause", "r:Unpause", "r:Quit"}));
    EXPECT_TRUE(host.QuitRequested());
}

TEST_F(LifecycleTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("bad cell"); }
    };
    scene.CreateObject("faulty").AddComponent<Faulty>();
    scene.CreateObject("a").AddComponent<Recorder>();
    testsupport::LogCapture log;
    host.Frame();
    const std::vector<std::string> errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad cell"), std::string::npos);
    // The exception is caught and logged once with its message, and it must not keep the other
    // component from its Update.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r:Update"), journal.end());
}

// One row: the clock's scale, the number of frames to run and the fixed steps expected from them.
struct StepCase {
    float timeScale;
    int frames;
    std::int64_t fixedSteps;
};

class FixedStepCount : public testing::TestWithParam<StepCase> {};

// Each frame advances the scaled clock by 1/45 s times the scale, so 45 frames at double speed
// make 2 s, or 2 / 0.02 = 100 steps. The row of 450 frames would show a rounding error that builds
// up over time.
TEST_P(FixedStepCount, FollowsTheScaledClock) {
    const StepCase c = GetParam();
    Host host;
    int fixedUpdates = 0;
    struct Counter : Component {
        int* count = nullptr;
        void FixedUpdate() override { ++*count; }
    };
    // The pointer starts as null and FixedUpdate writes through it unchecked, so it has to be set
    // before the first step.
    host.GetScene().CreateObject("c").AddComponent<Counter>().count = &fixedUpdates;
    Time::SetTimeScale(c.timeScale);
    host.Step(c.frames);
    // For this to match, the clock must start from zero with this host and not carry on from an
    // earlier test. The next check compares the calls that really arrived.
    EXPECT_EQ(Time::FixedStepCount(), c.fixedSteps);
    EXPECT_EQ(fixedUpdates, c.fixedSteps);
}

// 45 frames are one second: 50 steps of 0.02 s at full speed, 25 at half speed, none when stopped.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepCount,
                         testing::Values(StepCase{1.0f, 45, 50}, StepCase{0.5f, 45, 25},
                                         StepCase{0.0f, 45, 0}, StepCase{1.0f, 450, 500},
                                         StepCase{2.0f, 45, 100}));

TEST(Time, FixedStepSeesTheFixedLength) {
    Host host;
    float seen = 0.0f;
    struct Probe : Component {
        float* seen = nullptr;
        // Inside a fixed step DeltaTime gives the fixed length whatever the scale. Outside, it
        // gives the scaled frame length, here 0.5 / 45 s.
        void FixedUpdate() override { *seen = Time::DeltaTime(); }
    };
    host.GetScene().CreateObject("p").AddComponent<Probe>().seen = &seen;
    Time::SetTimeScale(0.5f);
    // Five frames at half speed advance the scaled clock by 2.5 / 45, about 0.056 s, which is
    // enough for two fixed steps to run. The realtime clock ignores the scale and gains the full 5
    // / 45 s.
    host.Step(5);
    EXPECT_FLOAT_EQ(seen, 0.02f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 45.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.0 / 45.0, 1e-9);
    EXPECT_NEAR(Time::TimeSinceStart(), 2.5 / 45.0, 1e-9);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentOutOfRangeError);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The scene calls a per-frame hook only where the type overrides it; these shapes must still tick.
struct Ticker : Cloneable<Ticker> {
    int* updates = nullptr;
    void Update() override { ++*updates; }
};
struct QuietChild : Ticker {}; // inherits the override
struct Overloaded : Component {
    int* updates = nullptr;
    void Update() override { ++*updates; }
    void Update(int) {} // the name is overloaded: counted as overridden
};
struct LateOnly : Component {
    int* lates = nullptr;
    void LateUpdate() override { ++*lates; }
};

TEST(ComponentHooks, OverridesAreFoundThroughBasesOverloadsAndClones) {
    // The result holds exactly the hooks a type overrides, worked out at compile time. QuietChild
    // declares nothing itself and still counts through its base, while Component's own versions do
    // not count.
    static_assert(OverriddenHooks<LateOnly>() == LateUpdateHook);
    static_assert(OverriddenHooks<QuietChild>() == UpdateHook);
    static_assert(OverriddenHooks<Component>() == 0);

    Host host;
    Scene& scene = host.GetScene();
    int updates = 0, lates = 0;
    scene.CreateObject("child").AddComponent<QuietChild>().updates = &updates;
    scene.CreateObject("overloaded").AddComponent<Overloaded>().updates = &updates;
    scene.CreateObject("late").AddComponent<LateOnly>().lates = &lates;
    // Below the template root the prefab does not tick itself; only its clone does.
    SceneObject& prefab = scene.CreateObject("prefab", &scene.TemplateRoot());
    prefab.AddComponent<Ticker>().updates = &updates;
    scene.Instantiate(prefab);

    host.Frame();
    // One update each comes from QuietChild, Overloaded and the clone of Ticker, which copies the
    // pointer and so counts in the same variable. A ticking prefab would make it four.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(lates, 1);
}

} // namespace
} // namespace engine
