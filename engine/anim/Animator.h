#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Animation controller: named states, one playing at a time, advanced by scaled frame time times
/// `Speed()` in its Update. Events fire once per pass of their moment and call the hook of that name
/// on the object's components (see `AnimationEventReceiver`); state behaviours hear enter, exit and move.
/// The first state added is the default one, entered on the first step when nothing has played.
class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    Animator(const Animator& other);

    /// Adds a state (its name unique in this animator) and returns it for events and behaviours.
    AnimationState& AddState(std::string name, float length, bool loop);
    /// The state of that name, or null.
    AnimationState* FindState(std::string_view name) const;

    /// Switches to `stateName` at once, from `normalizedTime` of its length: exit and enter callbacks run
    /// now, events from that moment on fire as the state plays. Only layer 0 exists.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    /// Playback speed multiplier (1: as authored; 0: stands still).
    float Speed() const { return speed; }
    /// Takes a speed of zero or more.
    void SetSpeed(float value);

    /// The current state; an empty name before any state has played.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    void Update() override;

private:
    void Advance(float seconds);
    void FireEvents(double from, double to, bool includeFrom, std::uint64_t serial);
    void Fire(const AnimationEvent& event);

    std::vector<std::unique_ptr<AnimationState>> states;
    float speed = 1.0f;
    AnimationState* current = nullptr;
    double stateTime = 0.0;
    // Events at the exact moment a state (re)starts still fire on its first step.
    bool fresh = false;
    // Counts Play calls, so an event hook that switches state ends the old state's event run.
    std::uint64_t playSerial = 0;
    std::vector<Component*> receivers;
};

} // namespace engine
