#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/routine/RoutineScheduler.h"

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
/// LateUpdate, render and OnGUI, end-of-frame routines, deferred destroys.
/// One host is current at a time; game code reaches it through `Host::Current()`.
class Host {
public:
    explicit Host(HostOptions options = {});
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

    /// Adds a subsystem; subsystems run in the order they were added. Safe during a frame.
    template <typename T, typename... Args> T& AddSubsystem(Args&&... args) {
        auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *subsystem;
        subsystemIndex[std::type_index(typeid(T))] = subsystem.get();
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

private:
    double NextFrameSeconds();

    // Index loop: a subsystem may be added during a hook (some are added on first use); it runs from
    // the next hook on.
    template <typename Hook>
    void ForEachSubsystem(Hook hook) {
        for (std::size_t i = 0; i < subsystems.size(); ++i) {
            hook(*subsystems[i]);
        }
    }

    HostOptions options;
    RoutineScheduler routines;
    std::unique_ptr<Scene> scene;
    std::vector<std::unique_ptr<Subsystem>> subsystems;
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;
    bool quitRequested = false;
    bool paused = false;
    Host* previous = nullptr;
};

} // namespace engine
