#pragma once

#include "engine/anim/StateBehaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A moment of a state that calls the hook `functionName` on the components of the animator's object.
struct AnimationEvent {
    /// Seconds from the start of a pass of the state.
    float time = 0.0f;
    std::string functionName;
    /// Handed to hooks that take an int.
    int intParameter = 0;
};

/// What a state is doing now; `name` stays valid while the animator lives.
struct AnimatorStateInfo {
    std::string_view name;
    /// Seconds of one pass.
    float length = 0.0f;
    /// Passes played so far: the whole part counts finished passes of a looping state.
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view other) const { return name == other; }
};

/// A named state of an animation controller: a length, looping or not, its events and behaviours.
class AnimationState {
public:
    AnimationState(std::string name, float length, bool loop);
    AnimationState(const AnimationState& other);
    AnimationState& operator=(const AnimationState&) = delete;

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    bool Loop() const { return loop; }
    /// Events in order of their moment.
    const std::vector<AnimationEvent>& Events() const { return events; }
    const std::vector<std::unique_ptr<StateBehaviour>>& Behaviours() const { return behaviours; }

    /// Adds an event at `time` seconds into each pass (clamped to the state's length).
    AnimationState& AddEvent(float time, std::string functionName, int intParameter = 0);
    /// Attaches a behaviour that hears the state's enter, exit and move.
    AnimationState& AddBehaviour(std::unique_ptr<StateBehaviour> behaviour);

private:
    std::string name;
    float length;
    bool loop;
    std::vector<AnimationEvent> events;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
};

} // namespace engine
