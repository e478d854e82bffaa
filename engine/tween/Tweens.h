#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>

#include <glm/vec3.hpp>

namespace engine {

class Camera;
class Object;
class Transform;
enum class TweenProperty;

/// Makes tweens on the current host's `TweenSystem`. Durations are seconds of scaled time; the default
/// ease is `Ease::OutQuad`. A tween of a transform or component is killed when that target is destroyed.
/// Start values are taken when a tween starts (after its delay); end values are exact at completion.
class Tweens {
public:
    /// Moves the world position to `to`.
    static Tween Move(Transform& transform, const glm::vec3& to, float duration);
    /// Moves the local position to `to`.
    static Tween LocalMove(Transform& transform, const glm::vec3& to, float duration);
    /// Turns the world rotation to the Euler angles `toDegrees` by the shortest way.
    static Tween Rotate(Transform& transform, const glm::vec3& toDegrees, float duration);
    /// Turns the local rotation to the Euler angles `toDegrees` by the shortest way.
    static Tween LocalRotate(Transform& transform, const glm::vec3& toDegrees, float duration);
    /// Scales the local scale to `to`.
    static Tween Scale(Transform& transform, const glm::vec3& to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);
    /// Punches the local scale out by `punch` and lets it swing back to where it was: about `vibrato`
    /// swings per second, back swings `elasticity` (0 to 1) as strong as the forward ones.
    static Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    /// Moves the local position to `to` in `jumps` hops of height `jumpPower`; `snapping` rounds to whole
    /// units.
    static Tween LocalJump(Transform& transform, const glm::vec3& to, float jumpPower, int jumps,
                           float duration, bool snapping = false);
    /// Tweens a float from what `getter` reads at the start to `to`, handing each value to `setter`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    /// Tweens a float from `from` to `to`, handing each value to `onValue`.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    /// Tweens the camera's field of view to `to` degrees.
    static Tween FieldOfView(Camera& camera, float to, float duration);
    /// Fades `target`'s alpha (`Alpha()`/`SetAlpha(float)`) to `to`; killed with `target`.
    template <typename T> static Tween Fade(T& target, float to, float duration);

    /// An empty sequence, playing from the next tween update.
    static Sequence NewSequence();

    /// Makes room for this many live tweens and sequences (more still work, after a warning).
    static void SetCapacity(int tweens, int sequences);
    /// Kills every tween bound to `target` (its object or transform); returns how many.
    static int Kill(const Object& target, bool complete = false);

private:
    static Tween MakeTransformTween(TweenProperty property, Transform& transform, const glm::vec3& to,
                                    float duration);
};

template <typename T> Tween Tweens::Fade(T& target, float to, float duration) {
    Ref<T> ref(target);
    return To([ref] { return ref->Alpha(); }, [ref](float alpha) { ref->SetAlpha(alpha); }, to, duration)
        .SetTarget(target);
}

} // namespace engine
