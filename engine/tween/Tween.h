#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class Object;
struct TweenState;

/// Handle of a running tween, made by `Tweens`. It plays from the next tween update, is driven by
/// scaled frame time and ends by itself once complete; a handle to an ended tween reads inactive and
/// ignores every call. Setters return the handle for chaining.
class Tween {
public:
    Tween() = default;

    /// Whether the tween is still playing (or waiting for its delay).
    bool IsActive() const;
    /// Seconds the tween runs, its delay not included.
    float Duration() const;

    /// Shape of the progress; `overshoot` is the back eases' overshoot and the elastic eases' amplitude.
    Tween& SetEase(Ease ease, float overshoot = 1.70158f, float period = 0.0f);
    /// Seconds to wait before starting; fixed once the tween joins a sequence.
    Tween& SetDelay(float seconds);
    /// Binds the tween to `target`: it is killed when `target` is destroyed.
    Tween& SetTarget(Object& target);
    /// Called after each step, once the new value is applied.
    Tween& OnUpdate(std::function<void()> callback);
    /// Called once when the tween reaches its end (not when killed).
    Tween& OnComplete(std::function<void()> callback);

    /// Ends the tween; with `complete` it first jumps to its end values and completes.
    void Kill(bool complete = false);

    friend bool operator==(const Tween& a, const Tween& b) = default;

protected:
    friend class Sequence;
    friend class Tweens;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot(slot), generation(generation) {}
    TweenState* State() const;

    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace engine
