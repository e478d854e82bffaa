#pragma once

#include <utility>

namespace game {

/// Helpers over sequences.
class Extensions {
public:
    /// Calls `action` on each element of `sequence`, in order.
    template <typename Sequence, typename Action> static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) {
            action(element);
        }
    }
};

} // namespace game
