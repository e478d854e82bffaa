#pragma once

#include <cstdint>
#include <map>

namespace game {

/// The run's choices for one skill.
struct SkillBonusData {
    std::int32_t SkillId = 0;
    /// How many times any dimension of the skill was chosen.
    std::int32_t Lv = 0;
    /// Dimension code to the number of times it was chosen.
    std::map<std::int32_t, std::int32_t> Dimensions;
};

} // namespace game
