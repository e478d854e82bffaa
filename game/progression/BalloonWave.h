#pragma once

#include <cstdint>

namespace game {

/// One wave entry of a mission: how many balloons of which kind.
struct BalloonWave {
    std::int32_t UnitType = 0;
    std::int32_t Amount = 0;
};

} // namespace game
