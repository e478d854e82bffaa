#pragma once

#include "data/CSVModelFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// One skill: the dimensions an offer may raise and the base and step of each value.
/// Row of "CSV/skills"; the fields are the column headers.
struct SkillsCSVAutoModel {
    static constexpr const char* TypeName = "Data.AutoCSV.SkillsCSVAutoModel";
    static constexpr const char* Path = "CSV/skills";

    int32_t skill_id = 0;
    std::string name;
    std::vector<int32_t> dimensions;
    std::vector<int32_t> points;
    std::vector<int32_t> damage;
    std::vector<float> cooldown;
    std::vector<float> duration;
    std::vector<float> range;
    std::vector<int32_t> amount;
    std::vector<float> speed;

    /// The fields by column name.
    static const CSVModelFields<SkillsCSVAutoModel>& Fields();
};

} // namespace game
