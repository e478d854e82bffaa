#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

/// Turns each fixed step's overlapping collider pairs into trigger enter, stay and exit calls on the
/// `TriggerListener`s of both sides. Pairs without a trigger are ignored; two triggers make one pair.
class TriggerTracker {
public:
    /// Starts collecting the overlaps of a step.
    void Begin();
    /// `a` and `b` overlap; either order, and repeats, are fine.
    void Overlapping(Collider& a, Collider& b);
    /// Compares with the previous step and calls the listeners, in order of the pairs' instance ids.
    void Dispatch();
    /// Pairs found in the last step.
    std::size_t PairCount() const { return previous.size(); }

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> trigger;
        Ref<Collider> other;
        std::int64_t key = 0;
    };

    static void Call(Collider& self, Collider& other, Phase phase);

    std::vector<Pair> pairs;
    std::vector<Pair> previous;
};

} // namespace engine
