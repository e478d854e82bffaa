#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

/// Handle of a sequence: tweens, intervals and callbacks placed on one timeline, played in order of
/// their start (ties in the order they were added). A sequence is built before it first plays; parts
/// keep their own delays and callbacks. Killing the sequence kills its parts.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Places `tween` at the current end of the sequence.
    Sequence& Append(Tween tween);
    /// Places `tween` at the start of the part added last, so that they run together.
    Sequence& Join(Tween tween);
    /// Places `tween` at `atPosition` seconds.
    Sequence& Insert(float atPosition, Tween tween);
    /// Lengthens the sequence by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` at the current end of the sequence.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` at `atPosition` seconds.
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    friend class Tweens;
    using Tween::Tween;
    void Place(double start, Tween tween);
    void PlaceCallback(double start, std::function<void()> callback);
};

} // namespace engine
