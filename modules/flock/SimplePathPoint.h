#pragma once

#include <cstdint>

namespace game {

/// Where a `SimplePath` takes its points from.
enum class SimplePathPoint : std::int32_t {
    /// The children of `_PathRoot`, in child order.
    TransformChildren = 0,
    /// The transforms of `_Points`, in list order.
    TransformSelection = 1,
};

} // namespace game
