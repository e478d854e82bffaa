#pragma once

#include "data/CSVModelFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// The level-up card of one skill dimension ("1006_106").
/// Row of "CSV/skill_effects"; the fields are the column headers.
struct SkillEffectsCSVAutoModel {
    static constexpr const char* TypeName = "Data.AutoCSV.SkillEffectsCSVAutoModel";
    static constexpr const char* Path = "CSV/skill_effects";

    std::string sfx_id;
    int32_t category = 0;
    std::vector<std::string> sprite;
    std::string desc;

    /// The fields by column name.
    static const CSVModelFields<SkillEffectsCSVAutoModel>& Fields();
};

} // namespace game
