#pragma once

#include "data/CSVModelFields.h"
#include "kit/BigNumber.h"

#include <cstdint>
#include <string>

namespace game {

/// One balloon kind: its score and how its stats grow with the level.
/// Row of "CSV/balloons"; the fields are the column headers.
struct BalloonsCSVAutoModel {
    static constexpr const char* TypeName = "Data.AutoCSV.BalloonsCSVAutoModel";
    static constexpr const char* Path = "CSV/balloons";

    int32_t unit_id = 0;
    std::string name;
    std::string desc;
    BigNumber scores;
    int64_t hp_base = 0;
    int64_t hp_delta = 0;
    int64_t atk_base = 0;
    int64_t atk_delta = 0;
    float cd_base = 0;
    float cd_delta = 0;
    float speed_base = 0;
    float speed_delta = 0;

    /// The fields by column name.
    static const CSVModelFields<BalloonsCSVAutoModel>& Fields();
};

} // namespace game
