#pragma once

#include <cstdint>

namespace game {

/// Codes of the values a skill has. `POINTS`, `DAMAGE` and `AMOUNT` are integers; the others floats.
struct SkillDimension {
    static constexpr std::int32_t POINTS = 101;
    static constexpr std::int32_t DAMAGE = 102;
    static constexpr std::int32_t COOLDOWN = 103;
    static constexpr std::int32_t DURATION = 104;
    static constexpr std::int32_t RANGE = 105;
    static constexpr std::int32_t AMOUNT = 106;
    static constexpr std::int32_t SPEED = 107;

    /// Whether `dimension` holds an integer value.
    static constexpr bool IsInt(std::int32_t dimension) {
        return dimension == POINTS || dimension == DAMAGE || dimension == AMOUNT;
    }
    /// Whether `dimension` holds a float value.
    static constexpr bool IsFloat(std::int32_t dimension) {
        return dimension == COOLDOWN || dimension == DURATION || dimension == RANGE || dimension == SPEED;
    }
};

} // namespace game
