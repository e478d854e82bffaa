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
    current = this;
    Time::Reset();
    Application::Reset();
    Screen::Reset();
    Random::InitState(options.seed);
    scene = std::make_unique<Scene>();
}

Host::~Host() {
    // The scene goes first: destroy hooks may still use subsystems and routines.
    scene.reset();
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

double Host::NextFrameSeconds() {
    using Clock = std::chrono::steady_clock;
    if (options.headless && !options.realtime) {
        return options.frameTime;
    }
    double target = options.headless ? options.frameTime : 0.0;
    if (!options.headless && Application::TargetFrameRate() > 0) {
        target = 1.0 / Application::TargetFrameRate();
    }
    Clock::time_point now = Clock::now();
    if (!lastFrame) {
        lastFrame = now;
        return target;
    }
    const auto due =
        *lastFrame + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(target));
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = Clock::now();
    }
    const double seconds = std::chrono::duration<double>(now - *lastFrame).count();
    lastFrame = now;
    return options.headless ? options.frameTime : seconds;
}

void Host::Frame() {
    Time::BeginFrame(NextFrameSeconds());

    ForEachSubsystem([](Subsystem& s) { s.PollInput(); });

    Time::RunFixedSteps([this] {
        // Objects created since the last frame start before their first fixed step.
        scene->RunStarts();
        scene->RunFixedUpdates();
        ForEachSubsystem([](Subsystem& s) { s.FixedStep(Time::FixedDeltaTime()); });
        routines.ResumeFixedStep();
    });

    scene->RunStarts();
    scene->RunUpdates();
    routines.ResumeFrame();
    ForEachSubsystem([](Subsystem& s) { s.Update(Time::DeltaTime()); });

    scene->RunLateUpdates();
    ForEachSubsystem([](Subsystem& s) { s.LateUpdate(Time::DeltaTime()); });

    ForEachSubsystem([](Subsystem& s) { s.Render(); });
    scene->RunOnGUI();
    routines.ResumeEndOfFrame();
    ForEachSubsystem([](Subsystem& s) { s.EndOfFrame(); });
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
    Application::SetFocused(!value);
    scene->NotifyApplicationPause(value);
}

void Host::Quit() {
    if (quitRequested) {
        return;
    }
    quitRequested = true;
    scene->NotifyApplicationQuit();
}

} // namespace engine
