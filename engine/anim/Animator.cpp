/*
 * Plays one state at a time on a clock in seconds that keeps growing over loops. Update enters the
 * first state if none is current; Advance then moves the clock, FireEvents finds the event moments
 * passed, Fire calls the hooks, and behaviours hear the move. Behaviours and hooks may call Play,
 * so playSerial is compared after them and a run that has been overtaken stops.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationHooks.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

// The copy starts with nothing playing: current points into the other animator's states, so it and
// the clock keep their defaults.
Animator::Animator(const Animator& other) : Cloneable<Animator>(other), speed(other.speed) {
    states.reserve(other.states.size());
    for (const auto& state : other.states) {
        states.push_back(std::make_unique<AnimationState>(*state));
    }
}

AnimationState& Animator::AddState(std::string name, float length, bool loop) {
    if (name.empty()) {
        throw ArgumentNullError("name");
    }
    if (FindState(name) != nullptr) {
        throw ArgumentError("A state named " + name + " exists already.", "name");
    }
    states.push_back(std::make_unique<AnimationState>(std::move(name), length, loop));
    return *states.back();
}

AnimationState* Animator::FindState(std::string_view name) const {
    for (const auto& state : states) {
        if (state->Name() == name) {
            return state.get();
        }
    }
    return nullptr;
}

void Animator::SetSpeed(float value) {
    // The negated comparison refuses NaN too, for which >= is false.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        throw ArgumentOutOfRangeError("The playback speed must be zero or positive.", "value");
    }
    speed = value;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    info.speed = speed;
    if (current != nullptr) {
        info.name = current->Name();
        info.length = current->Length();
        info.loop = current->Loop();
        // The clock of a looping state is not wrapped: 3 s in a 2 s state gives 1.5. A state
        // without length reads as finished, which avoids dividing by zero.
        info.normalizedTime =
            current->Length() > 0.0f ? static_cast<float>(stateTime / current->Length()) : 1.0f;
    }
    return info;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0) {
        Log::Error("Animator.Play: layer " + std::to_string(layer) + " does not exist");
        return;
    }
    AnimationState* next = FindState(stateName);
    if (next == nullptr) {
        Log::Warning("Animator.Play: state " + std::string(stateName) + " could not be found");
        return;
    }
    // An unknown name has returned by now, leaving the running state untouched. When a callback
    // below switches state itself, that inner Play raises playSerial and settles the state, so
    // this call must stop instead of overwriting it.
    const std::uint64_t serial = ++playSerial;
    if (current != nullptr) {
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
        for (const auto& behaviour : current->Behaviours()) {
            behaviour->OnStateExit(*this, info, 0);
            if (serial != playSerial) {
                return;
            }
        }
    }
    current = next;
    stateTime = static_cast<double>(std::max(0.0f, normalizedTime)) * next->Length();
    fresh = true;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (const auto& behaviour : current->Behaviours()) {
        behaviour->OnStateEnter(*this, info, 0);
        if (serial != playSerial) {
            return;
        }
    }
}

void Animator::Update() {
    if (current == nullptr && !states.empty()) {
        Play(states.front()->Name());
    }
    Advance(Time::DeltaTime() * speed);
}

void Animator::Advance(float seconds) {
    // With no time to add, this returns before fresh is cleared, so events at the start moment
    // wait for the first step that moves the clock.
    if (current == nullptr || !(seconds > 0.0f)) {
        return;
    }
    const std::uint64_t serial = playSerial;
    const double length = current->Length();
    const double from = stateTime;
    double to = stateTime + seconds;
    if (!current->Loop()) {
        // Once the state is held at its end, later steps run from length to length and pass no
        // event, though behaviours still hear OnStateMove.
        to = std::min(to, length);
    }
    const bool includeFrom = fresh;
    fresh = false;
    // Set before the hooks run, so that they read the new time and a Play made by one of them is
    // not overwritten afterwards.
    stateTime = to;
    FireEvents(from, to, includeFrom, serial);
    if (serial != playSerial || current == nullptr) {
        return;
    }
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (const auto& behaviour : current->Behaviours()) {
        behaviour->OnStateMove(*this, info, 0);
        if (serial != playSerial) {
            return;
        }
    }
}

void Animator::FireEvents(double from, double to, bool includeFrom, std::uint64_t serial) {
    const double length = current->Length();
    const std::vector<AnimationEvent>& events = current->Events();
    if (events.empty()) {
        return;
    }
    if (length <= 0.0) {
        // A state without length has one moment; it passes once per play.
        if (includeFrom) {
            for (std::size_t i = 0; i < events.size() && serial == playSerial; ++i) {
                Fire(current->Events()[i]);
            }
        }
        return;
    }
    // A state that does not loop has one pass; it holds at its end.
    const bool loop = current->Loop();
    const auto firstPass = loop ? static_cast<std::int64_t>(std::floor(from / length)) : 0;
    const auto lastPass = loop ? static_cast<std::int64_t>(std::floor(to / length)) : 0;
    for (std::int64_t pass = firstPass; pass <= lastPass; ++pass) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The window excludes from and includes to, so a moment on the border of two steps
            // fires once; only a fresh start includes from. With length 2 and an event at 0.5, a
            // step from 1.8 to 2.6 covers passes 0 and 1: 0.5 is already behind, 2.5 fires.
            const double moment = static_cast<double>(pass) * length + events[i].time;
            const bool after = includeFrom ? moment >= from : moment > from;
            if (after && moment <= to) {
                Fire(events[i]);
                if (serial != playSerial) {
                    return;
                }
            }
        }
    }
}

void Animator::Fire(const AnimationEvent& event) {
    receivers.clear();
    for (const auto& component : GetSceneObject().Components()) {
        receivers.push_back(component.get());
    }
    const AnimationEvent& firing = event;
    bool handled = false;
    for (Component* component : receivers) {
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component)) {
            // Invoke stands left of the || so that later receivers are still called after one has
            // handled the event.
            handled = receiver->GetAnimationHooks().Invoke(*receiver, firing) || handled;
        }
    }
    if (!handled) {
        Log::Warning("AnimationEvent " + firing.functionName + " on state " +
                     (current != nullptr ? current->Name() : std::string()) + " has no receiver");
    }
}

} // namespace engine
