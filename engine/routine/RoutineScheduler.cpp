/*
 * Steps coroutines from their start to their end. Start runs a routine up to its first co_await,
 * which lands in Suspend and records what it waits for; the three Resume passes called by the host
 * then pick the routines that are due. Finish destroys the coroutine but leaves its record in the
 * list, marked done, and only ResumeEndOfFrame erases records, so indexes and references hold
 * during a pass.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {

// Clocks are sums of frame lengths; a wake-up due within this much is due now.
constexpr double kWakeTolerance = 1e-7;

} // namespace

void RoutineWait::await_suspend(Routine::Handle handle) const {
    // Start sets the promise's state before the first resume, so it is there by the first
    // co_await.
    RoutineState& state = *handle.promise().state;
    Host::Current().Routines().Suspend(state, kind, seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states) {
        // Finished routines have a null handle, their coroutine being destroyed already.
        if (state->handle) {
            state->handle.destroy();
        }
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    // The Routine gives up ownership here, so from now on each path has to destroy the handle or
    // store it in a record.
    Routine::Handle handle = routine.Release();
    if (!owner.GetSceneObject().ActiveInHierarchy()) {
        handle.destroy();
        Log::Error("Routine of " + TypeName(typeid(owner)) +
                   " could not start: " + owner.GetSceneObject().Name() + " is inactive");
        return 0;
    }
    auto state = std::make_unique<RoutineState>();
    state->handle = handle;
    state->owner = &owner;
    state->id = ++lastId;
    handle.promise().state = state.get();
    // Refers to the record on the heap, so it stays valid when the routine starts others and the
    // list grows.
    RoutineState& started = *state;
    states.push_back(std::move(state));
    // Counted before the first run, because a routine without a wait finishes inside Resume and
    // Finish takes the count down again.
    ++perOwner[&owner];
    const RoutineId id = started.id;
    Resume(started);
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& state : states) {
        if (state->id == id && !state->done) {
            if (state->running) {
                // A coroutine cannot be destroyed while it executes, so a routine that stops
                // itself is only flagged; Resume finishes it once it suspends.
                state->stopRequested = true;
            } else {
                Finish(*state);
            }
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto found = perOwner.find(&owner);
    // Spares the scan of all routines for an owner that has none.
    if (found == perOwner.end() || found->second == 0) {
        return;
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        RoutineState& state = *states[i];
        if (state.owner != &owner || state.done) {
            continue;
        }
        if (state.running) {
            state.stopRequested = true;
        } else {
            Finish(state);
        }
    }
}

void RoutineScheduler::Suspend(RoutineState& state, WaitKind kind, double seconds) {
    state.kind = kind;
    // ResumeFrame skips routines stamped with the current frame, so even a wait of 0 seconds set
    // in frame 10 resumes in frame 11 at the earliest.
    state.frameStamp = Time::FrameCount();
    switch (kind) {
    case WaitKind::GameSeconds:
        state.wakeAt = Time::TimeSinceStart() + seconds;
        break;
    case WaitKind::RealSeconds:
        state.wakeAt = Time::RealtimeSinceStartup() + seconds;
        break;
    case WaitKind::FixedStep:
        // A routine that waits again during pass 4 is stamped 4 and is not due before pass 5, so
        // it cannot run twice in one pass.
        state.passStamp = fixedPass;
        break;
    case WaitKind::EndOfFrame:
        state.passStamp = endOfFramePass;
        break;
    case WaitKind::None:
    case WaitKind::NextFrame:
        break;
    }
}

template <typename Due> void RoutineScheduler::ResumeDue(Due due) {
    // Routines started during this pass are appended and wait for a later one.
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states[i];
        if (!state.done && !state.running && due(state)) {
            Resume(state);
        }
    }
}

void RoutineScheduler::ResumeFixedStep() {
    ++fixedPass;
    ResumeDue(
        [this](const RoutineState& s) { return s.kind == WaitKind::FixedStep && s.passStamp < fixedPass; });
}

void RoutineScheduler::ResumeFrame() {
    const std::int64_t frame = Time::FrameCount();
    const double gameTime = Time::TimeSinceStart();
    const double realTime = Time::RealtimeSinceStartup();
    ResumeDue([&](const RoutineState& s) {
        if (s.frameStamp >= frame) {
            return false;
        }
        switch (s.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            // A wake-up at 1.0 is due when the clock reads 0.99999995, so rounding in the sum does
            // not cost an extra frame.
            return gameTime + kWakeTolerance >= s.wakeAt;
        case WaitKind::RealSeconds:
            return realTime + kWakeTolerance >= s.wakeAt;
        default:
            return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++endOfFramePass;
    ResumeDue([this](const RoutineState& s) {
        return s.kind == WaitKind::EndOfFrame && s.passStamp < endOfFramePass;
    });
    // Erased only after the pass, since ResumeDue walks the list by index.
    std::erase_if(states, [](const std::unique_ptr<RoutineState>& s) { return s->done; });
}

std::size_t RoutineScheduler::ActiveCount() const {
    std::size_t count = 0;
    for (const auto& state : states) {
        count += state->done ? 0 : 1;
    }
    return count;
}

void RoutineScheduler::Resume(RoutineState& state) {
    // No pass resumes a routine of kind None; the next co_await sets the new kind through Suspend.
    state.kind = WaitKind::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    // unhandled_exception stored the error, and as the coroutine suspends at its end instead of
    // freeing itself, the promise can still be read here.
    if (std::exception_ptr error = state.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("Routine of " + TypeName(typeid(*state.owner)) + " failed: " + e.what());
        } catch (...) {
            Log::Error("Routine of " + TypeName(typeid(*state.owner)) + " failed");
        }
        Finish(state);
        return;
    }
    if (state.stopRequested || state.handle.done()) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Set before the destruction, which runs the destructors of the routine's locals: a Stop from
    // one of them then passes over this record.
    state.done = true;
    state.handle.destroy();
    state.handle = nullptr;
    auto found = perOwner.find(state.owner);
    // The entry goes with the owner's last routine, so the map does not collect owners without
    // any.
    if (found != perOwner.end() && --found->second <= 0) {
        perOwner.erase(found);
    }
}

} // namespace engine
