#pragma once

#include "data/CSVModelFields.h"
#include "kit/BigNumber.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// One mission: the waves it spawns and the score that completes it.
/// Row of "CSV/missions"; the fields are the column headers.
struct MissionsCSVAutoModel {
    static constexpr const char* TypeName = "Data.AutoCSV.MissionsCSVAutoModel";
    static constexpr const char* Path = "CSV/missions";

    std::string mission_id;
    std::vector<std::string> waves;
    BigNumber pass_scores;
    std::vector<int32_t> box_rewards;

    /// The fields by column name.
    static const CSVModelFields<MissionsCSVAutoModel>& Fields();
};

} // namespace game
