#pragma once

#include "data/CSVModelFields.h"

#include <cstdint>
#include <string>

namespace game {

/// One interface text in the six languages.
/// Row of "CSV/localization"; the fields are the column headers.
struct LocalizationCSVAutoModel {
    static constexpr const char* TypeName = "Data.AutoCSV.LocalizationCSVAutoModel";
    static constexpr const char* Path = "CSV/localization";

    std::string key;
    std::string en;
    std::string def;
    std::string zh;
    std::string fr;
    std::string de;
    std::string es;
    std::string jp;

    /// The fields by column name.
    static const CSVModelFields<LocalizationCSVAutoModel>& Fields();
};

} // namespace game
