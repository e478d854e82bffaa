#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct RoutineState;

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep };

/// A routine that spans frames: a C++20 coroutine started by a component (`Component::StartRoutine`)
/// and resumed by the host. It waits with `co_await` on `WaitForFrame()`, `WaitForSeconds(s)` and the rest.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) {
            handle.destroy();
        }
    }

    /// Hands the coroutine to the scheduler, which destroys it from then on.
    Handle Release() { return std::exchange(handle, nullptr); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

/// The awaitable of every wait; build it with the functions below.
struct RoutineWait {
    WaitKind kind;
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after the Updates.
inline RoutineWait WaitForFrame() {
    return {WaitKind::NextFrame, 0.0};
}
/// Resumes once `seconds` of game (scaled) time have passed, in a later frame.
inline RoutineWait WaitForSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
/// Resumes once `seconds` of real (unscaled) time have passed, in a later frame.
inline RoutineWait WaitForRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
/// Resumes at the end of this frame, after rendering.
inline RoutineWait WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}
/// Resumes after the next fixed step's FixedUpdates.
inline RoutineWait WaitForFixedStep() {
    return {WaitKind::FixedStep, 0.0};
}

} // namespace engine
