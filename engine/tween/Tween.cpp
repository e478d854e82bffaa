/*
 * Resolves a tween handle, a pair of slot and generation, to its pooled record at the time of the
 * call and reads or edits that record. When the handle no longer resolves, setters do nothing and
 * Duration gives 0. Simple settings are written straight to the record, while target binding and
 * kills go through TweenSystem, which also has an index and nested parts to keep in step.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Uses TryCurrent so that querying a handle does not add the system to the host, as Current would.
TweenState* Tween::State() const {
    TweenSystem* system = TweenSystem::TryCurrent();
    return system == nullptr ? nullptr : system->Find(slot, generation);
}

bool Tween::IsActive() const {
    return State() != nullptr;
}

float Tween::Duration() const {
    const TweenState* state = State();
    return state == nullptr ? 0.0f : state->duration;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (TweenState* state = State()) {
        state->ease = ease;
        state->overshoot = overshoot;
        state->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* state = State()) {
        if (!(seconds >= 0.0f)) {
            throw ArgumentOutOfRangeError("The delay must be zero or positive.", "seconds");
        }
        // Nest has already counted the delay into the sequence's duration, so a later change would
        // leave that length out of date.
        if (state->parent != 0) {
            throw InvalidOperationError("The delay of a tween is fixed once it joins a sequence.");
        }
        state->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (TweenState* state = State()) {
        TweenSystem::Current().SetTarget(*state, target);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* state = State()) {
        state->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* state = State()) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenState* state = State()) {
        TweenSystem::Current().Kill(*state, complete);
    }
}

} // namespace engine
