#pragma once

#include <cstdint>

namespace game {

/// Direction of a progress bar's fill and flag.
enum class FlagAxis : std::int32_t { X = 0, Y = 1, ReverseX = 2, ReverseY = 3 };

} // namespace game
