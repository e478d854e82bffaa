#pragma once

#include <cstdint>

namespace game {

/// How a spinner's arrow moves: turning about the view axis, or sliding along x.
enum class SpinnerBtnType : std::int32_t { Rotational = 0, Linear = 1 };

} // namespace game
