#pragma once

namespace engine {

/// A module the host drives each frame (physics, tweens, audio, network, window, ...).
/// Each hook runs at its place in the frame; all are empty by default.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    /// Phase 1: read window events and input devices.
    virtual void PollInput() {}
    /// Phase 2: after each fixed step's FixedUpdates, with the fixed step length.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    /// Phase 3: after the Updates and routine waits, with the scaled frame time.
    virtual void Update(float /*deltaTime*/) {}
    /// Phase 4: after the LateUpdates.
    virtual void LateUpdate(float /*deltaTime*/) {}
    /// Phase 5: draw the frame.
    virtual void Render() {}
    /// Phase 5: last thing in the frame, before deferred destroys.
    virtual void EndOfFrame() {}
};

} // namespace engine
