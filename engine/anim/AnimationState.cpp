/*
 * Keeps a state's events sorted by time, along with the behaviours it owns. Copying a state copies
 * the events but clones each behaviour, since a unique_ptr can't be copied. Both Add methods check
 * their argument before changing the state, and return it for chaining.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace engine {

AnimationState::AnimationState(std::string name, float length, bool loop)
    : name(std::move(name)), length(length), loop(loop) {
    // The negated test also refuses NaN, which a plain "length < 0" would let through.
    if (!(length >= 0.0f)) {
        throw ArgumentOutOfRangeError("A state's length must be zero or positive.", "length");
    }
}

AnimationState::AnimationState(const AnimationState& other)
    : name(other.name), length(other.length), loop(other.loop), events(other.events) {
    behaviours.reserve(other.behaviours.size());
    for (const auto& behaviour : other.behaviours) {
        behaviours.push_back(behaviour->Clone());
    }
}

AnimationState& AnimationState::AddEvent(float time, std::string functionName, int intParameter) {
    if (functionName.empty()) {
        throw ArgumentNullError("functionName");
    }
    // With length 2, a time of 5 becomes 2 and -1 becomes 0.
    AnimationEvent event{std::clamp(time, 0.0f, length), std::move(functionName), intParameter};
    // Finds the first later event, so events with equal times stay in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float value, const AnimationEvent& e) { return value < e.time; });
    events.insert(at, std::move(event));
    return *this;
}

AnimationState& AnimationState::AddBehaviour(std::unique_ptr<StateBehaviour> behaviour) {
    if (!behaviour) {
        throw ArgumentNullError("behaviour");
    }
    behaviours.push_back(std::move(behaviour));
    return *this;
}

} // namespace engine
