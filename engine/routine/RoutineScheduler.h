#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
using RoutineId = std::uint64_t;

/// Book-keeping of one routine; owned by the scheduler.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineId id = 0;
    WaitKind kind = WaitKind::None;
    double wakeAt = 0.0;
    std::int64_t frameStamp = 0;
    std::int64_t passStamp = 0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

/// Runs the routines of a host's components; the host resumes each kind of wait in its phase.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner`, running it at once up to its first wait. Returns 0 (and logs) when the
    /// owner's object is inactive, as such a routine could never run.
    RoutineId Start(Component& owner, Routine routine);
    /// Stops one routine; a routine may stop itself.
    void Stop(RoutineId id);
    /// Stops every routine of `owner`.
    void StopAll(const Component& owner);

    /// Phase 2: after each fixed step's FixedUpdates.
    void ResumeFixedStep();
    /// Phase 3: after the Updates.
    void ResumeFrame();
    /// Phase 5: end of the frame; also forgets finished routines.
    void ResumeEndOfFrame();

    /// Routines that have not finished.
    std::size_t ActiveCount() const;

    /// Called by `RoutineWait` when a routine suspends.
    void Suspend(RoutineState& state, WaitKind kind, double seconds);

private:
    template <typename Due> void ResumeDue(Due due);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);

    std::vector<std::unique_ptr<RoutineState>> states;
    std::unordered_map<const Component*, int> perOwner;
    RoutineId lastId = 0;
    std::int64_t fixedPass = 0;
    std::int64_t endOfFramePass = 0;
};

} // namespace engine
