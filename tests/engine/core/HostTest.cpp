/*
 * Drives a Host with small subsystems that record the calls they get, then compares the record
 * with the expected order. Hooks run phase by phase; within a phase a lower Order() goes first,
 * and equal orders keep the order of addition. Input events follow the same ordering but stop at
 * the first subsystem that returns true. Another test covers which Host is current while two are
 * alive.
 */
#include "engine/core/Host.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by the tests here, so a test that reads it clears it first.
std::vector<std::string> calls;

struct Late : Subsystem {
    void Update(float) override { calls.push_back("late update"); }
};

// Adds another subsystem from inside its own hook, as subsystems created on first use do.
struct Spawner : Subsystem {
    explicit Spawner(Host& host) : host(host) {}
    void Update(float) override {
        calls.push_back("spawner update");
        // The lookup finds Late after the first addition, which ends the loop, so the second frame
        // adds nothing. The count bounds the loop should the lookup keep returning null.
        for (int i = 0; i < 64 && host.GetSubsystem<Late>() == nullptr; ++i) {
            host.AddSubsystem<Late>();
        }
    }
    Host& host;
};

TEST(Host, SubsystemsAddedDuringAHookRunFromTheNextHookOn) {
    calls.clear();
    Host host;
    host.AddSubsystem<Spawner>(host);
    host.Frame();
    host.Frame();
    // Late is added during the first frame's Update and is still updated in that frame; otherwise
    // the journal would hold three entries.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"spawner update", "late update", "spawner update", "late update"}));
}

TEST(Host, CurrentFollowsTheNewestHost) {
    // No Host may be alive when this test starts. TryCurrent() then gives null, where Current()
    // throws.
    EXPECT_EQ(Host::TryCurrent(), nullptr);
    EXPECT_THROW(Host::Current(), NullReferenceError);
    {
        Host outer;
        {
            Host inner;
            EXPECT_EQ(&Host::Current(), &inner);
        }
        EXPECT_EQ(&Host::Current(), &outer);
    }
    EXPECT_EQ(Host::TryCurrent(), nullptr);
}

// Notes every hook, and the OnGUI of a component, in one journal.
struct PhaseProbe : Subsystem {
    PhaseProbe(std::string name, int order = 0, FramePhase orderedPhase = FramePhase::RenderScene)
        : name(std::move(name)), order(order), orderedPhase(orderedPhase) {}
    // The order counts in one phase and is 0 in the others. So "window" with -1000 leads in
    // RenderScene and elsewhere keeps its place between b and a.
    int Order(FramePhase phase) const override { return phase == orderedPhase ? order : 0; }
    void PollInput() override { Note("input"); }
    void FixedStep(float) override { Note("fixed"); }
    void Update(float) override { Note("update"); }
    void LateUpdate(float) override { Note("late"); }
    void Render() override { Note("scene"); }
    void RenderUI() override { Note("ui"); }
    void RenderOverlay() override { Note("overlay"); }
    void Present() override { Note("present"); }
    void EndOfFrame() override { Note("end"); }
    void Note(const char* hook) { calls.push_back(name + " " + hook); }
    std::string name;
    int order;
    FramePhase orderedPhase;
};

// A component, not a subsystem: its OnGUI is expected once in the frame, between the last late
// update and the first scene render.
struct GuiNote : Component {
    void OnGUI() override { calls.push_back("OnGUI"); }
};

TEST(Host, SubsystemsRunByPhaseThenOrderThenAddition) {
    calls.clear();
    Host host;
    host.GetScene().CreateObject("gui").AddComponent<GuiNote>();
    host.AddSubsystem<PhaseProbe>("b");
    host.AddSubsystem<PhaseProbe>("window", -1000, FramePhase::RenderScene); // added late, runs first
    host.AddSubsystem<PhaseProbe>("a");
    host.Frame(); // one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "b input",        "window input", "a input",       "b fixed",        "window fixed",
                         "a fixed",        "b update",     "window update", "a update",       "b late",
                         "window late",    "a late",       "OnGUI",         "window scene",   "b scene",
                         "a scene",        "b ui",         "window ui",     "a ui",           "b overlay",
                         "window overlay", "a overlay",    "b present",     "window present", "a present",
                         "b end",          "window end",   "a end",
                     }));
}

// Takes key events; the window offers it every event it does not handle itself.
struct Overlay : Subsystem {
    // Notes the event before deciding, so `seen` also holds events it declined.
    bool OnInputEvent(const SDL_Event& event) override {
        seen.push_back(event.type);
        return event.type == SDL_KEYDOWN;
    }
    std::vector<std::uint32_t> seen;
};

TEST(Host, AnInputEventGoesToTheFirstSubsystemThatTakesIt) {
    Host host;
    auto& late = host.AddSubsystem<Overlay>();
    auto& first = host.AddSubsystem<Overlay>();
    // Order -1 in the Input phase puts this one ahead of the two added before it.
    struct First : Overlay {
        int Order(FramePhase phase) const override { return phase == FramePhase::Input ? -1 : 0; }
    };
    auto& earliest = host.AddSubsystem<First>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The key stops at `earliest`. The motion is declined by all three, so it reaches each of them
    // and the offer returns false.
    EXPECT_TRUE(host.OfferInputEvent(key));
    EXPECT_FALSE(host.OfferInputEvent(motion));
    EXPECT_EQ(earliest.seen, (std::vector<std::uint32_t>{SDL_KEYDOWN, SDL_MOUSEMOTION}));
    EXPECT_EQ(late.seen, (std::vector<std::uint32_t>{SDL_MOUSEMOTION}));
    EXPECT_EQ(first.seen, (std::vector<std::uint32_t>{SDL_MOUSEMOTION}));
}

} // namespace
} // namespace engine
