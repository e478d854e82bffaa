/*
 * Builds the timeline behind a sequence handle by turning chained calls into start times and
 * sorted entries. Tweens go through TweenSystem::Nest and callbacks are inserted here; both paths
 * use the record's duration as the next append position and lastJoinStart as the join position.
 * Calls on an ended sequence place nothing, and placing on a started one throws.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Errors.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

namespace {

void CheckPosition(float atPosition) {
    // The comparison is negated so that NaN, which compares false, is rejected too.
    if (!(atPosition >= 0.0f)) {
        throw ArgumentOutOfRangeError("A position in a sequence must be zero or positive.", "atPosition");
    }
}

} // namespace

void Sequence::Place(double start, Tween tween) {
    TweenState* state = State();
    if (state == nullptr) {
        return;
    }
    TweenState* child = tween.State();
    if (child == nullptr) {
        throw ArgumentError("Only a playing tween can join a sequence.", "tween");
    }
    TweenSystem::Current().Nest(*state, *child, start);
    // Set after Nest, so a rejected tween leaves the join position as it was.
    state->lastJoinStart = start;
}

void Sequence::PlaceCallback(double start, std::function<void()> callback) {
    TweenState* state = State();
    if (state == nullptr) {
        return;
    }
    if (state->started) {
        throw InvalidOperationError("A sequence cannot be changed once it plays.");
    }
    SequenceEntry entry;
    entry.start = start;
    entry.callback = std::move(callback);
    // upper_bound lands behind entries with an equal start, which keeps ties in the order they
    // were added.
    auto at = std::upper_bound(state->entries.begin(), state->entries.end(), start,
                               [](double value, const SequenceEntry& e) { return value < e.start; });
    state->entries.insert(at, std::move(entry));
    // A callback has no length but may lie past the end: one at 3 s stretches a 2 s sequence to 3
    // s.
    state->duration = static_cast<float>(std::max<double>(state->duration, start));
    state->lastJoinStart = start;
}

Sequence& Sequence::Append(Tween tween) {
    if (const TweenState* state = State()) {
        Place(state->duration, tween);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (const TweenState* state = State()) {
        Place(state->lastJoinStart, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    CheckPosition(atPosition);
    Place(atPosition, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!(seconds >= 0.0f)) {
        throw ArgumentOutOfRangeError("An interval must be zero or positive.", "seconds");
    }
    if (TweenState* state = State()) {
        if (state->started) {
            throw InvalidOperationError("A sequence cannot be changed once it plays.");
        }
        // A Join after the interval starts together with it: after 2 s of tweens and a 1 s
        // interval, it lands at 2 s.
        state->lastJoinStart = state->duration;
        state->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const TweenState* state = State()) {
        PlaceCallback(state->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    CheckPosition(atPosition);
    PlaceCallback(atPosition, std::move(callback));
    return *this;
}

} // namespace engine
