#pragma once

#include <cstddef>

union SDL_Event;

namespace engine {

/// The places in a frame where the host calls its subsystems, in frame order. Within a phase,
/// subsystems run by their `Order` for that phase (lower first), then in the order they were added;
/// nothing depends on which subsystem happened to be used first.
///
/// A frame: Input; per fixed step (pending Starts, FixedUpdate, FixedStep, fixed-step routines); Starts,
/// Update, routines, Update; LateUpdate, LateUpdate; OnGUI; RenderScene; RenderUI; GUIOverlay; Present;
/// end-of-frame routines, EndOfFrame; deferred destroys.
enum class FramePhase {
    /// `PollInput`: window events, then input devices. `OnInputEvent` is offered each platform event
    /// first (by the window, which owns the event queue).
    Input,
    /// `FixedStep`: after each fixed step's FixedUpdates (physics).
    FixedStep,
    /// `Update`: after the Updates and routine waits (tweens, asynchronous asset loads, HTTP polling,
    /// particle steps). Animators are components and run in the Updates.
    Update,
    /// `LateUpdate`: after the LateUpdates (trail points; the immediate-mode GUI begins its frame). Cameras
    /// that follow are components and may follow in their FixedUpdate.
    LateUpdate,
    /// `Render`: draw the 3D scene, after every component's OnGUI (the renderer fills the picture first).
    RenderScene,
    /// `RenderUI`: draw the UI over the scene.
    RenderUI,
    /// `RenderOverlay`: debug and developer overlays, over everything.
    GUIOverlay,
    /// `Present`: show the frame; the window swaps last.
    Present,
    /// `EndOfFrame`: after end-of-frame routines, before deferred destroys.
    EndOfFrame,
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

/// A module the host owns and calls in the phases of each frame (physics, tweens, network, window,
/// renderer, ...). Each hook runs in its phase (see `FramePhase`); all are empty by default, and a
/// subsystem may override none (the audio mixer only lives as long as its host).
class Subsystem {
public:
    virtual ~Subsystem() = default;

    /// Where this subsystem runs within `phase` among the others: lower first, ties in the order added.
    /// Read once, when the subsystem is added.
    virtual int Order(FramePhase /*phase*/) const { return 0; }

    /// Input: read window events and input devices.
    virtual void PollInput() {}
    /// Input: a platform event, before the game's input reads it; return true to take it from the game.
    virtual bool OnInputEvent(const SDL_Event& /*event*/) { return false; }
    /// FixedStep: after each fixed step's FixedUpdates, with the fixed step length.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    /// Update: after the Updates and routine waits, with the scaled frame time.
    virtual void Update(float /*deltaTime*/) {}
    /// LateUpdate: after the LateUpdates.
    virtual void LateUpdate(float /*deltaTime*/) {}
    /// RenderScene: draw the scene.
    virtual void Render() {}
    /// RenderUI: draw the UI.
    virtual void RenderUI() {}
    /// GUIOverlay: draw an overlay over everything.
    virtual void RenderOverlay() {}
    /// Present: show the finished frame.
    virtual void Present() {}
    /// EndOfFrame: last thing in the frame, before deferred destroys.
    virtual void EndOfFrame() {}

    /// The application went to the background (`true`) or came back; after the components heard it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The application quits; after the components heard it.
    virtual void OnApplicationQuit() {}
};

} // namespace engine
