/*
 * Keeps a pool of tween records and plays them. Create takes a free slot and queues it in the
 * added list; Update moves the queue into the playing list, steps each top-level tween through
 * Goto and finally releases the ended ones. A slot with its generation identifies a tween, and
 * Release raises the generation so that old handles and entries stop matching. Sequences step
 * their parts themselves through GotoSequence, so Update passes over parts. Kill and Complete only
 * clear the alive flag, so a record stays in place while callbacks run.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace engine {

namespace {

constexpr int DefaultTweenCapacity = 200;
constexpr int DefaultSequenceCapacity = 50;
constexpr double Forever = std::numeric_limits<double>::infinity();

// Offset of a punch at progress `t`: out to the full punch, then swings back and forth with
// decreasing strength (the back swings scaled by `elasticity`) and ends at zero.
glm::vec3 PunchOffset(const glm::vec3& punch, float t, float duration, float vibrato, float elasticity) {
    // At least 2 swings, so the division by swings - 1 below is never by zero. A vibrato of 10
    // over 0.5 seconds gives 5.
    const int swings = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    auto key = [&](int i) -> glm::vec3 {
        if (i <= 0 || i >= swings) {
            return glm::vec3(0.0f);
        }
        // With 5 swings and elasticity 1 the keys run 0, 1, -0.75, 0.5, -0.25, 0 times the punch.
        const float strength = 1.0f - static_cast<float>(i - 1) / static_cast<float>(swings - 1);
        const float sign = (i % 2 == 1) ? 1.0f : -elasticity;
        return punch * (strength * sign);
    };
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(swings);
    // At progress 1 the scaled value equals the number of swings; the limit keeps it in the last
    // segment, which ends at zero.
    const int segment = std::min(static_cast<int>(scaled), swings - 1);
    const float u = scaled - static_cast<float>(segment);
    return key(segment) + (key(segment + 1) - key(segment)) * u;
}

} // namespace

TweenSystem::TweenSystem() {
    records.push_back(std::make_unique<TweenState>()); // slot 0 means "no tween"
    SetCapacity(DefaultTweenCapacity, DefaultSequenceCapacity);
}

TweenSystem::~TweenSystem() = default;

// Adds the system to the current host on first use, whereas TryCurrent creates nothing and may
// return null.
TweenSystem& TweenSystem::Current() {
    Host& host = Host::Current();
    if (TweenSystem* existing = host.GetSubsystem<TweenSystem>()) {
        return *existing;
    }
    return host.AddSubsystem<TweenSystem>();
}

TweenSystem* TweenSystem::TryCurrent() {
    Host* host = Host::TryCurrent();
    return host == nullptr ? nullptr : host->GetSubsystem<TweenSystem>();
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
    if (tweens < 0) {
        throw ArgumentOutOfRangeError("Capacity must be zero or positive.", "tweens");
    }
    if (sequences < 0) {
        throw ArgumentOutOfRangeError("Capacity must be zero or positive.", "sequences");
    }
    // Capacity only grows: a value below the present one changes nothing.
    while (tweenCapacity < tweens) {
        Grow(false);
    }
    while (sequenceCapacity < sequences) {
        Grow(true);
    }
    // Each list gets room for every record up front, which keeps later appends from allocating.
    playing.reserve(static_cast<std::size_t>(tweenCapacity + sequenceCapacity));
    added.reserve(static_cast<std::size_t>(tweenCapacity + sequenceCapacity));
}

void TweenSystem::Grow(bool sequence) {
    auto state = std::make_unique<TweenState>();
    // The slot is the record's index, so it is read before the record is appended.
    state->slot = static_cast<std::uint32_t>(records.size());
    if (sequence) {
        state->entries.reserve(8);
        freeSequences.push_back(state->slot);
        ++sequenceCapacity;
    } else {
        freeTweens.push_back(state->slot);
        ++tweenCapacity;
    }
    records.push_back(std::move(state));
    targets.Reserve(records.size());
}

TweenState& TweenSystem::Create(TweenProperty property) {
    const bool sequence = property == TweenProperty::Sequence;
    std::vector<std::uint32_t>& pool = sequence ? freeSequences : freeTweens;
    if (pool.empty()) {
        const int capacity = sequence ? sequenceCapacity : tweenCapacity;
        // Doubles the pool, 200 to 400 for instance; the lower limit of 1 lets a pool of capacity
        // 0 grow as well.
        const int grown = std::max(1, capacity * 2);
        Log::Warning(std::string("Tween capacity reached: ") + (sequence ? "sequences" : "tweens") +
                     " raised to " + std::to_string(grown));
        // The other pool is passed its present capacity and so stays as it is.
        SetCapacity(sequence ? tweenCapacity : grown, sequence ? grown : sequenceCapacity);
    }
    const std::uint32_t slot = pool.back();
    pool.pop_back();
    TweenState& state = *records[slot];
    state.alive = true;
    state.property = property;
    (sequence ? liveSequences : liveTweens) += 1;
    SequenceEntry ref;
    ref.slot = slot;
    ref.generation = state.generation;
    // Queued apart from the playing list, so a tween made by a callback during Update takes its
    // first step in the next one.
    added.push_back(std::move(ref));
    return state;
}

TweenState* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
    // A default handle has slot 0 and so never finds a record.
    if (slot == 0 || slot >= records.size()) {
        return nullptr;
    }
    TweenState& state = *records[slot];
    return state.generation == generation && state.alive ? &state : nullptr;
}

double TweenSystem::TotalLength(const TweenState& state) {
    return static_cast<double>(state.delay) + static_cast<double>(state.duration);
}

void TweenSystem::Nest(TweenState& sequence, TweenState& child, double start) {
    // Parts are placed by start time and feed the sequence's duration, neither of which may shift
    // under a running timeline.
    if (sequence.started) {
        throw InvalidOperationError("A sequence cannot be changed once it plays.");
    }
    if (&child == &sequence || child.parent != 0) {
        throw InvalidOperationError("A tween can be part of one sequence only.");
    }
    if (child.started) {
        throw InvalidOperationError("A tween that has started cannot join a sequence.");
    }
    child.parent = sequence.slot;
    SequenceEntry entry;
    entry.slot = child.slot;
    entry.generation = child.generation;
    entry.start = start;
    // The upper bound lies behind entries with an equal start, so ties play in the order they were
    // added.
    auto at = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), start,
                               [](double value, const SequenceEntry& e) { return value < e.start; });
    sequence.entries.insert(at, std::move(entry));
    // A part with delay 0.5 and duration 1 placed at 2 makes the sequence at least 3.5 long; a
    // part that ends earlier leaves the duration alone.
    sequence.duration = static_cast<float>(std::max<double>(sequence.duration, start + TotalLength(child)));
}

void TweenSystem::Kill(TweenState& state, bool complete) {
    if (!state.alive) {
        return;
    }
    if (complete) {
        // An infinite time lies past the delay and the duration, so Goto applies the end values
        // and runs the completion callback. In a sequence it takes the remaining parts to their
        // ends as well.
        Goto(state, Forever);
    }
    // The record is not released here, since callers up the stack may still hold a reference to
    // it; Update does that in its final sweep.
    state.alive = false;
    if (state.property == TweenProperty::Sequence) {
        for (const SequenceEntry& entry : state.entries) {
            // Finds neither callbacks, which have slot 0, nor parts that already ended, so only
            // living parts are killed.
            if (TweenState* child = Find(entry.slot, entry.generation)) {
                Kill(*child, false);
            }
        }
    }
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    killSlots.clear();
    targets.Collect(target, killSlots);
    // In slot order, each once; generations tell a record recycled by a kill's callbacks.
    std::sort(killSlots.begin(), killSlots.end());
    killSlots.erase(std::unique(killSlots.begin(), killSlots.end()), killSlots.end());
    killList.clear();
    for (std::uint32_t slot : killSlots) {
        SequenceEntry entry;
        entry.slot = slot;
        entry.generation = records[slot]->generation;
        killList.push_back(std::move(entry));
    }
    int killed = 0;
    for (const SequenceEntry& entry : killList) {
        TweenState& state = *records[entry.slot];
        // An index entry may outlive its object, whose address a new object can take.
        const bool bound = (state.hasTarget && state.target.Get() == &target) ||
                           static_cast<const Object*>(state.transform.Get()) == &target;
        // A tween that an earlier kill in this loop ended, such as a part of a killed sequence, is
        // no longer alive and is not counted.
        if (state.generation == entry.generation && state.alive && bound) {
            Kill(state, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::SetTarget(TweenState& state, Object& target) {
    state.target = &target;
    // Tells a tween that never had a target from one whose target is gone; Goto kills only the
    // latter.
    state.hasTarget = true;
    targets.Bind(target, state.slot, TweenTargetIndex::TargetLink);
}

void TweenSystem::SetTransform(TweenState& state, Transform& transform) {
    state.transform = &transform;
    // A record can be indexed under its target and under its transform, which is why KillTarget
    // removes duplicate slots.
    targets.Bind(transform, state.slot, TweenTargetIndex::TransformLink);
}

void TweenSystem::Update(float deltaTime) {
    updating = true;
    for (SequenceEntry& ref : added) {
        playing.push_back(std::move(ref));
    }
    added.clear();
    const std::size_t count = playing.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list is read by index each time because a callback may create tweens, and growing
        // the capacity can reallocate it. The reference is to a heap record and stays valid.
        TweenState& state = *records[playing[i].slot];
        if (state.generation != playing[i].generation || !state.alive || state.parent != 0) {
            continue;
        }
        // Elapsed time includes the delay, which Goto subtracts.
        state.elapsed += deltaTime;
        try {
            Goto(state, state.elapsed);
        } catch (const std::exception& error) {
            Log::Error(std::string("A tween failed and was killed: ") + error.what());
            // An exception from a getter, setter or callback ends this tween alone, and the loop
            // goes on with the next.
            Kill(state, false);
        }
    }
    // Drop what ended or joined a sequence; ended top-level records go back to their pool.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < playing.size(); ++i) {
        TweenState& state = *records[playing[i].slot];
        if (state.generation != playing[i].generation || state.parent != 0) {
            continue;
        }
        if (!state.alive) {
            // Releasing a sequence releases its parts too, which left this list when they joined
            // it.
            Release(state);
            continue;
        }
        playing[kept++] = std::move(playing[i]);
    }
    playing.resize(kept);
    updating = false;
}

// Moves a tween to a time counted from the start of its delay. Returns whether it is still alive
// afterwards, which GotoSequence uses to tell when a part is over.
bool TweenSystem::Goto(TweenState& state, double time) {
    if (!state.alive) {
        return false;
    }
    const bool changesTransform =
        state.property != TweenProperty::Float && state.property != TweenProperty::Sequence;
    // A tween whose target or transform was destroyed ends quietly, without its completion
    // callback.
    if ((state.hasTarget && !state.target) || (changesTransform && !state.transform)) {
        Kill(state, false);
        return false;
    }
    if (time < state.delay) {
        // Still waiting for the delay: nothing is captured or applied and onUpdate is not called.
        return true;
    }
    if (!state.started) {
        state.started = true;
        // Captured on the first step past the delay rather than at creation, so the tween sets out
        // from wherever earlier tweens left the value.
        Capture(state);
    }
    const double position = time - state.delay;
    // A duration of 0 is at its end right away, so the division below never sees it.
    const bool atEnd = position >= state.duration;
    if (state.property == TweenProperty::Sequence) {
        // At the end the parts get an infinite position, so rounding of the duration to float
        // cannot leave the last one just short.
        GotoSequence(state, atEnd ? Forever : position);
        // A callback of a part may have killed the sequence, which then gets no onUpdate or
        // onComplete.
        if (!state.alive) {
            return false;
        }
    } else {
        const float progress = atEnd ? 1.0f : static_cast<float>(position / state.duration);
        Apply(state, progress, atEnd);
    }
    if (state.onUpdate) {
        state.onUpdate();
    }
    // Checked again because onUpdate may have killed the tween, and a killed tween does not
    // complete.
    if (atEnd && state.alive) {
        Complete(state);
    }
    return state.alive;
}

void TweenSystem::GotoSequence(TweenState& sequence, double position) {
    // Entries are sorted by start, so parts run and complete in their order in the sequence.
    for (std::size_t i = 0; i < sequence.entries.size(); ++i) {
        SequenceEntry& entry = sequence.entries[i];
        if (entry.done) {
            continue;
        }
        if (position < entry.start) {
            break;
        }
        if (entry.slot == 0) {
            // Set before the call, so that a callback that completes this sequence through Kill
            // does not run a second time.
            entry.done = true;
            if (entry.callback) {
                entry.callback();
            }
        } else {
            TweenState* child = Find(entry.slot, entry.generation);
            // Parts count time from their own start: at position 2.5 a part placed at 2 gets 0.5,
            // from which it takes its own delay.
            if (child == nullptr || !Goto(*child, position - entry.start)) {
                sequence.entries[i].done = true;
            }
        }
        if (!sequence.alive) {
            return;
        }
    }
}

void TweenSystem::Capture(TweenState& state) {
    // A start value that is already set is kept.
    if (state.hasFrom) {
        return;
    }
    Transform* transform = state.transform.Get();
    switch (state.property) {
    case TweenProperty::Position:
        state.from = transform->Position();
        break;
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalJump:
        state.from = transform->LocalPosition();
        break;
    case TweenProperty::Rotation:
        state.fromRotation = transform->Rotation();
        break;
    case TweenProperty::LocalRotation:
        state.fromRotation = transform->LocalRotation();
        break;
    case TweenProperty::Scale:
    case TweenProperty::PunchScale:
        // For a punch this is the scale to swing around and return to, while the to field holds
        // the strength of the punch.
        state.from = transform->LocalScale();
        break;
    case TweenProperty::Float:
        state.from.x = state.getFloat ? state.getFloat() : 0.0f;
        break;
    case TweenProperty::Sequence:
        break;
    }
    state.hasFrom = true;
}

void TweenSystem::Apply(TweenState& state, float progress, bool atEnd) {
    const float eased = EvaluateEase(state.ease, progress, state.overshoot, state.period);
    Transform* transform = state.transform.Get();
    // At the end the target itself is returned, as a + (b - a) may miss b by a rounding error.
    auto lerp = [&](const glm::vec3& a, const glm::vec3& b) { return atEnd ? b : a + (b - a) * eased; };
    auto slerp = [&] {
        return atEnd ? state.toRotation : portable::Slerp(state.fromRotation, state.toRotation, eased);
    };
    switch (state.property) {
    case TweenProperty::Position:
        transform->SetPosition(lerp(state.from, state.to));
        break;
    case TweenProperty::LocalPosition:
        transform->SetLocalPosition(lerp(state.from, state.to));
        break;
    case TweenProperty::Rotation:
        transform->SetRotation(slerp());
        break;
    case TweenProperty::LocalRotation:
        transform->SetLocalRotation(slerp());
        break;
    case TweenProperty::Scale:
        transform->SetLocalScale(lerp(state.from, state.to));
        break;
    case TweenProperty::PunchScale:
        transform->SetLocalScale(atEnd ? state.from
                                       : state.from + PunchOffset(state.to, eased, state.duration,
                                                                  state.vibrato, state.elasticity));
        break;
    case TweenProperty::LocalJump: {
        if (atEnd) {
            transform->SetLocalPosition(state.to);
            break;
        }
        glm::vec3 position = lerp(state.from, state.to);
        // The hops follow the plain progress while the path below them is eased. With 2 jumps the
        // sine's absolute value peaks at progress 0.25 and 0.75 and touches the path at 0.5.
        const float hop =
            portable::Sin(std::numbers::pi_v<float> * static_cast<float>(state.jumpCount) * progress);
        position.y += state.jumpPower * std::abs(hop);
        if (state.snapping) {
            // Rounds the steps on the way only; the end position above is applied as given.
            position = glm::round(position);
        }
        transform->SetLocalPosition(position);
        break;
    }
    case TweenProperty::Float:
        if (state.setFloat) {
            state.setFloat(atEnd ? state.to.x : state.from.x + (state.to.x - state.from.x) * eased);
        }
        break;
    case TweenProperty::Sequence:
        break;
    }
}

void TweenSystem::Complete(TweenState& state) {
    // Cleared before the callback, so a Kill from inside it does nothing and the handle already
    // reads inactive.
    state.alive = false;
    if (state.onComplete) {
        state.onComplete();
    }
}

void TweenSystem::Release(TweenState& state) {
    for (const SequenceEntry& entry : state.entries) {
        // The generation check skips a part whose record was released already, so no slot enters
        // its pool twice.
        if (entry.slot != 0 && records[entry.slot]->generation == entry.generation) {
            Release(*records[entry.slot]);
        }
    }
    // Read before the reset below wipes the property, as it decides which counter and pool the
    // slot belongs to.
    const bool sequence = state.property == TweenProperty::Sequence;
    (sequence ? liveSequences : liveTweens) -= 1;
    const std::uint32_t slot = state.slot;
    targets.Unbind(slot, TweenTargetIndex::TargetLink);
    targets.Unbind(slot, TweenTargetIndex::TransformLink);
    // The raised generation outlives the reset and makes old handles to this slot find nothing.
    const std::uint32_t generation = state.generation + 1;
    // The vector is carried across the reset, so the record's next use finds its memory already
    // allocated.
    std::vector<SequenceEntry> entries = std::move(state.entries);
    entries.clear();
    state = TweenState();
    state.slot = slot;
    state.generation = generation;
    state.entries = std::move(entries);
    (sequence ? freeSequences : freeTweens).push_back(slot);
}

} // namespace engine
