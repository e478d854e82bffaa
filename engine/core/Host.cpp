/*
 * Owns the scene and the subsystems and drives them through the ordered phases of a frame. Hosts
 * nest: each remembers the one that was current and restores it on destruction, so they must be
 * destroyed in reverse order of creation. Frame gets its time step from NextFrameSeconds, then
 * alternates scene work, routines and the phase lists that Place keeps sorted.
 */
#include "engine/core/Host.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <thread>

namespace engine {

namespace {

Host* current = nullptr;

} // namespace

Host::Host(HostOptions options) : options(options) {
    previous = current;
    // Set before the scene is built, so code run by its construction already finds this host
    // through Current.
    current = this;
    Time::Reset();
    Application::Reset();

    Screen::Reset();
    Random::InitState(options.seed);
    scene = std::make_unique<Scene>();
}

Host::Host(HostOptions options, const AppInfo& app) : Host(options) {
    Application::SetInfo(app);
}

Host::~Host() {
    // The scene goes first: destroy hooks may still use subsystems and routines.
    scene.reset();
    // These lists hold plain pointers, so they are emptied before the subsystems go.
    for (std::vector<Subsystem*>& list : phases) {
        list.clear();
    }
    // Last added goes first: later subsystems may use earlier ones (the renderer, the window's context).
    while (!subsystems.empty()) {
        subsystems.pop_back();
    }
    current = previous;
}

Host& Host::Current() {
    if (current == nullptr) {
        throw NullReferenceError("No engine host is running");
    }
    return *current;
}

Host* Host::TryCurrent() {
    return current;
}

// Paces the frame and returns its length. Headless runs report the fixed frame time even when they
// wait in real time, so their steps don't depend on the clock; windowed runs report measured time.
double Host::NextFrameSeconds() {
    using Clock = std::chrono::steady_clock;
    if (options.headless && !options.realtime) {
        return options.frameTime;
    }
    double target = options.headless ? options.frameTime : 0.0;
    // Without a positive rate the target stays 0, so the frame is due at once and nothing sleeps
    // here.
    if (!options.headless && Application::TargetFrameRate() > 0) {
        target = 1.0 / Application::TargetFrameRate();
    }
    Clock::time_point now = Clock::now();
    // The first frame has no predecessor to measure from, so it reports the target.
    if (!lastFrame) {
        lastFrame = now;
        return target;
    }
    const auto due =
        *lastFrame + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(target));
    if (now < due) {
        std::this_thread::sleep_until(due);
        // Read again because a sleep can overrun; the overrun then counts in the measured time.
        now = Clock::now();
    }
    const double seconds = std::chrono::duration<double>(now - *lastFrame).count();
    lastFrame = now;
    return options.headless ? options.frameTime : seconds;
}

void Host::Place(Subsystem& subsystem) {
    for (std::size_t p = 0; p < kFramePhaseCount; ++p) {
        const auto phase = static_cast<FramePhase>(p);
        const int order = subsystem.Order(phase);
        std::vector<Subsystem*>& list = phases[p];
        // upper_bound lands behind equal orders, so subsystems of the same order run in the
        // sequence they were placed.
        const auto at =
            std::upper_bound(list.begin(), list.end(), order,
                             [phase](int value, const Subsystem* s) { return value < s->Order(phase); });
        list.insert(at, &subsystem);
    }
}

// The first subsystem to return true consumes the event, and later ones don't see it.
bool Host::OfferInputEvent(const SDL_Event& event) {
    for (Subsystem* subsystem : phases[static_cast<std::size_t>(FramePhase::Input)]) {
        if (subsystem->OnInputEvent(event)) {
            return true;
        }
    }
    return false;
}

void Host::Frame() {
    Time::BeginFrame(NextFrameSeconds());

    RunPhase(FramePhase::Input, [](Subsystem& s) { s.PollInput(); });

    Time::RunFixedSteps([this] {
        // Objects created since the last frame start before their first fixed step.
        scene->RunStarts();
        scene->RunFixedUpdates();
        RunPhase(FramePhase::FixedStep, [](Subsystem& s) { s.FixedStep(Time::FixedDeltaTime()); });
        routines.ResumeFixedStep();
    });

    // Catches objects created during the fixed steps, so they start before their first update.
    scene->RunStarts();
    scene->RunUpdates();
    routines.ResumeFrame();
    RunPhase(FramePhase::Update, [](Subsystem& s) { s.Update(Time::DeltaTime()); });

    scene->RunLateUpdates();
    RunPhase(FramePhase::LateUpdate, [](Subsystem& s) { s.LateUpdate(Time::DeltaTime()); });

    scene->RunOnGUI();
    RunPhase(FramePhase::RenderScene, [](Subsystem& s) { s.Render(); });
    RunPhase(FramePhase::RenderUI, [](Subsystem& s) { s.RenderUI(); });
    RunPhase(FramePhase::GUIOverlay, [](Subsystem& s) { s.RenderOverlay(); });
    RunPhase(FramePhase::Present, [](Subsystem& s) { s.Present(); });

    routines.ResumeEndOfFrame();
    RunPhase(FramePhase::EndOfFrame, [](Subsystem& s) { s.EndOfFrame(); });
    // Comes last, so objects destroyed during the frame outlive its rendering and end-of-frame
    // routines.
    scene->FlushDestroys();
}

void Host::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
}

void Host::SetApplicationPaused(bool value) {
    if (paused == value) {
        return;
    }
    paused = value;
    // Updated before the notifications, so pause hooks already read the new focus state.
    Application::SetFocused(!value);
    scene->NotifyApplicationPause(value);
    // Indexing with a fresh size check stays valid if a callback adds a subsystem.
    for (std::size_t i = 0; i < subsystems.size(); ++i) {
        subsystems[i]->OnApplicationPause(value);
    }
}

void Host::Quit() {
    if (quitRequested) {
        return;
    }
    // Set before notifying, so a quit hook that calls Quit again returns at once.
    quitRequested = true;
    scene->NotifyApplicationQuit();
    for (std::size_t i = 0; i < subsystems.size(); ++i) {
        subsystems[i]->OnApplicationQuit();
    }
}

} // namespace engine
