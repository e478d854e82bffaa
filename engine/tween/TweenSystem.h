#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTargetIndex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Host;
class Transform;

/// What a tween changes.
enum class TweenProperty {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    Scale,
    PunchScale,
    LocalJump,
    Float,
    Sequence,
};

/// One part of a sequence: a tween or sequence placed at `start`, or a callback at `start`.
struct SequenceEntry {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    double start = 0.0;
    std::function<void()> callback;
    bool done = false;
};

/// The record behind a `Tween` or `Sequence` handle. Records are pooled and reused; a handle checks
/// the generation so that it reads inactive once its record is recycled.
struct TweenState {
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    std::uint32_t parent = 0;

    TweenProperty property = TweenProperty::Float;
    // The transform a transform tween changes; the tween ends when it is destroyed.
    Ref<Transform> transform;
    // The object the tween lives with, if any.
    Ref<Object> target;
    bool hasTarget = false;
    float delay = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    float period = 0.0f;

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasFrom = false;
    // Punch: vibrato and elasticity; jump: power, count and snapping.
    float vibrato = 10.0f;
    float elasticity = 1.0f;
    float jumpPower = 0.0f;
    int jumpCount = 1;
    bool snapping = false;

    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    std::vector<SequenceEntry> entries;
    double lastJoinStart = 0.0;
};

/// Owns and drives every tween and sequence of a host, with scaled frame time, after the Updates.
/// Records are pooled: the capacity is made up front and grows (with a warning) when exceeded.
class TweenSystem : public Subsystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// The tween system of the current host, added on first use.
    static TweenSystem& Current();
    /// The tween system of the current host, or null when there is no host or no tween yet.
    static TweenSystem* TryCurrent();

    /// Makes room for this many live tweens and sequences without allocating.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return tweenCapacity; }
    int SequenceCapacity() const { return sequenceCapacity; }
    /// Live tweens and sequences, nested ones included.
    int ActiveTweens() const { return liveTweens; }
    int ActiveSequences() const { return liveSequences; }

    /// A fresh record for a tween or a sequence, playing from the next update.
    TweenState& Create(TweenProperty property);
    /// The live record of a handle, or null.
    TweenState* Find(std::uint32_t slot, std::uint32_t generation);
    /// Places `child` in `sequence` at `start`; it is driven by the sequence from now on.
    void Nest(TweenState& sequence, TweenState& child, double start);
    /// Ends a tween (and its nested parts); with `complete` it first jumps to its end and completes.
    void Kill(TweenState& state, bool complete);
    /// Ends every tween whose target, or the transform it changes, is `target`; returns how many.
    /// Costs only the tweens bound to it.
    int KillTarget(const Object& target, bool complete);
    /// Binds a tween to the object it lives with.
    void SetTarget(TweenState& state, Object& target);
    /// Binds a transform tween to the transform it changes.
    void SetTransform(TweenState& state, Transform& transform);
    /// Total length of a tween or sequence, its delay included.
    static double TotalLength(const TweenState& state);

    void Update(float deltaTime) override;

private:
    // Moves `state` to `time` seconds after its own start (its delay included); false once it is over.
    bool Goto(TweenState& state, double time);
    void GotoSequence(TweenState& state, double position);
    void Apply(TweenState& state, float progress, bool atEnd);
    void Capture(TweenState& state);
    void Complete(TweenState& state);
    void Release(TweenState& state);
    void Grow(bool sequence);

    std::vector<std::unique_ptr<TweenState>> records;
    std::vector<std::uint32_t> freeTweens;
    std::vector<std::uint32_t> freeSequences;
    // Top-level tweens by slot and generation: a record released through its sequence reads stale here.
    std::vector<SequenceEntry> playing;
    std::vector<SequenceEntry> added;
    TweenTargetIndex targets;
    std::vector<std::uint32_t> killSlots;
    std::vector<SequenceEntry> killList;
    int tweenCapacity = 0;
    int sequenceCapacity = 0;
    int liveTweens = 0;
    int liveSequences = 0;
    bool updating = false;
};

} // namespace engine
