#pragma once

#include "engine/core/AppInfo.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// How a host runs.
struct HostOptions {
    /// No window: frames advance by `frameTime` exactly, as fast as the machine allows.
    bool headless = true;
    /// Seconds per headless frame.
    double frameTime = 1.0 / 45.0;
    /// Paces a headless run to the wall clock.
    bool realtime = false;
    /// Seed of the host's random source.
    std::uint64_t seed = 1;
};

/// The engine host: owns the one scene, the routines and the subsystems, and runs the frame loop:
/// input, fixed steps (FixedUpdate, subsystems, routines), Start and Update (then routines and subsystems),
/// LateUpdate, OnGUI, the render phases and present, end-of-frame routines, deferred destroys. Subsystems
/// run in the frame phases of `FramePhase`.
/// One host is current at a time; game code reaches it through `Host::Current()`.
class Host {
public:
    explicit Host(HostOptions options = {});
    /// A host of the application `app`, which it records for `Application` (and so for the data folder).
    Host(HostOptions options, const AppInfo& app);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The current host; throws `NullReferenceError` when there is none.
    static Host& Current();
    /// The current host, or null.
    static Host* TryCurrent();

    Scene& GetScene() { return *scene; }
    RoutineScheduler& Routines() { return routines; }
    const HostOptions& Options() const { return options; }

    /// Runs one frame.
    void Frame();
    /// Runs `frames` frames.
    void Step(int frames = 1);

    /// Adds a subsystem; in each phase it runs by its `Order` there, then after those added before it.
    /// Safe during a frame: it joins the hooks still to come.
    template <typename T, typename... Args> T& AddSubsystem(Args&&... args) {
        auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *subsystem;
        subsystemIndex[std::type_index(typeid(T))] = subsystem.get();
        Place(*subsystem);
        subsystems.push_back(std::move(subsystem));
        return result;
    }

    /// The subsystem of type T, or null.
    template <typename T> T* GetSubsystem() const {
        auto found = subsystemIndex.find(std::type_index(typeid(T)));
        return found == subsystemIndex.end() ? nullptr : static_cast<T*>(found->second);
    }

    /// The application went to the background (`true`) or came back; components hear it.
    void SetApplicationPaused(bool paused);
    /// Tells components the application quits, and ends the run loop.
    void Quit();
    bool QuitRequested() const { return quitRequested; }

    /// Offers a platform event to the subsystems' `OnInputEvent`, in Input order; true when one took it.
    /// The window calls this for every event it does not handle itself.
    bool OfferInputEvent(const SDL_Event& event);

private:
    void Place(Subsystem& subsystem);

    double NextFrameSeconds();

    // A subsystem may be added during a hook (some are added on first use): placed after the one
    // running, it still runs in this phase; placed before, from the next frame.
    template <typename Hook> void RunPhase(FramePhase phase, Hook hook) {
        std::vector<Subsystem*>& list = phases[static_cast<std::size_t>(phase)];
        for (std::size_t i = 0; i < list.size(); ++i) {
            Subsystem* running = list[i];
            const std::size_t added = subsystems.size();
            hook(*running);
            if (subsystems.size() != added) {
                i = static_cast<std::size_t>(std::find(list.begin(), list.end(), running) - list.begin());
            }
        }
    }

    HostOptions options;
    RoutineScheduler routines;
    std::unique_ptr<Scene> scene;
    std::vector<std::unique_ptr<Subsystem>> subsystems;
    // Per phase, the subsystems in calling order.
    std::array<std::vector<Subsystem*>, kFramePhaseCount> phases;
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;
    bool quitRequested = false;
    bool paused = false;
    Host* previous = nullptr;
};

} // namespace engine
