/*
 * Turns calls such as `Move` or `To` into records of the current `TweenSystem`. A factory checks
 * its arguments, creates a record for a property, fills in the end value and any options, and
 * returns a handle built from the record's slot and generation. Transform tweens go through one
 * helper that also ties the record to its transform, while float tweens carry callbacks instead.
 * The values themselves are not advanced here.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

namespace {

// The negated test also rejects NaN, which `duration < 0` would let through. Zero passes, and
// `NewSequence` relies on that.
void CheckDuration(float duration) {
    if (!(duration >= 0.0f)) {
        throw ArgumentOutOfRangeError("A duration must be zero or positive.", "duration");
    }
}

// The duration is checked before `Create`, so a bad one throws without leaving a half-filled
// record in the system.
TweenState& MakeState(TweenProperty property, float duration) {
    CheckDuration(duration);
    TweenState& state = TweenSystem::Current().Create(property);
    state.duration = duration;
    return state;
}

} // namespace

Tween Tweens::MakeTransformTween(TweenProperty property, Transform& transform, const glm::vec3& to,
                                 float duration) {
    TweenState& state = MakeState(property, duration);
    TweenSystem::Current().SetTransform(state, transform);
    state.to = to;
    return Tween(state.slot, state.generation);
}

Tween Tweens::Move(Transform& transform, const glm::vec3& to, float duration) {
    return MakeTransformTween(TweenProperty::Position, transform, to, duration);
}

Tween Tweens::LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    return MakeTransformTween(TweenProperty::LocalPosition, transform, to, duration);
}

Tween Tweens::Rotate(Transform& transform, const glm::vec3& toDegrees, float duration) {
    Tween tween = MakeTransformTween(TweenProperty::Rotation, transform, toDegrees, duration);
    // The target is kept twice: `to` holds the Euler degrees and `toRotation` the same turn as a
    // quaternion. `State()` is used without a null check because the record was made one line
    // earlier.
    tween.State()->toRotation = EulerToQuat(toDegrees);
    return tween;
}

Tween Tweens::LocalRotate(Transform& transform, const glm::vec3& toDegrees, float duration) {
    Tween tween = MakeTransformTween(TweenProperty::LocalRotation, transform, toDegrees, duration);
    tween.State()->toRotation = EulerToQuat(toDegrees);
    return tween;
}

Tween Tweens::Scale(Transform& transform, const glm::vec3& to, float duration) {
    return MakeTransformTween(TweenProperty::Scale, transform, to, duration);
}

Tween Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, glm::vec3(to), duration);
}

Tween Tweens::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                         float elasticity) {
    Tween tween = MakeTransformTween(TweenProperty::PunchScale, transform, punch, duration);
    TweenState* state = tween.State();
    // Out-of-range settings are pulled in rather than refused: a `vibrato` of -3 becomes 0 and an
    // `elasticity` of 1.5 becomes 1.
    state->vibrato = static_cast<float>(std::max(0, vibrato));
    state->elasticity = Clamp01(elasticity);
    return tween;
}

Tween Tweens::LocalJump(Transform& transform, const glm::vec3& to, float jumpPower, int jumps, float duration,
                        bool snapping) {
    // Tested before the record is made, so a refused jump leaves nothing behind.
    if (jumps < 1) {
        throw ArgumentOutOfRangeError("A jump needs at least one hop.", "jumps");
    }
    Tween tween = MakeTransformTween(TweenProperty::LocalJump, transform, to, duration);
    TweenState* state = tween.State();
    state->jumpPower = jumpPower;
    state->jumpCount = jumps;
    state->snapping = snapping;
    return tween;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // An empty `std::function` would throw only when called, so both are refused here, at the call
    // that passed them.
    if (!getter) {
        throw ArgumentNullError("getter");
    }
    if (!setter) {
        throw ArgumentNullError("setter");
    }
    TweenState& state = MakeState(TweenProperty::Float, duration);
    state.getFloat = std::move(getter);
    state.setFloat = std::move(setter);
    // Float tweens use only the x component of the vector fields.
    state.to.x = to;
    return Tween(state.slot, state.generation);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        throw ArgumentNullError("onValue");
    }
    TweenState& state = MakeState(TweenProperty::Float, duration);
    state.setFloat = std::move(onValue);
    state.from.x = from;
    state.to.x = to;
    // Marks the start as given, since this tween has no getter to read one from.
    state.hasFrom = true;
    return Tween(state.slot, state.generation);
}

Tween Tweens::FieldOfView(Camera& camera, float to, float duration) {
    // The callbacks hold a `Ref` and dereference it unchecked, so they depend on `SetTarget` below
    // to end the tween along with the camera.
    Ref<Camera> ref(camera);
    return To([ref] { return ref->FieldOfView(); }, [ref](float degrees) { ref->SetFieldOfView(degrees); },
              to, duration)
        .SetTarget(camera);
}

Sequence Tweens::NewSequence() {
    TweenState& state = MakeState(TweenProperty::Sequence, 0.0f);
    return Sequence(state.slot, state.generation);
}

void Tweens::SetCapacity(int tweens, int sequences) {
    TweenSystem::Current().SetCapacity(tweens, sequences);
}

int Tweens::Kill(const Object& target, bool complete) {
    return TweenSystem::Current().KillTarget(target, complete);
}

} // namespace engine
