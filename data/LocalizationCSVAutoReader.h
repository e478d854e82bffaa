#pragma once

#include "data/BaseAutoCSVReader.h"
#include "data/LocalizationCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

namespace game {

/// Loads "CSV/localization" and indexes its rows by `key`; a later row with the same id wins.
class LocalizationCSVAutoReader : public BaseAutoCSVReader<LocalizationCSVAutoModel> {
public:
    /// Loads the table at once.
    LocalizationCSVAutoReader();
    /// (Re)loads the list and the dictionary from the table.
    void LoadData();

    std::vector<LocalizationCSVAutoModel> LocalizationList;
    std::map<std::string, LocalizationCSVAutoModel> LocalizationDic;
};

} // namespace game
