#pragma once

#include "data/BaseAutoCSVReader.h"
#include "data/MissionsCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

namespace game {

/// Loads "CSV/missions" and indexes its rows by `mission_id`; a later row with the same id wins.
class MissionsCSVAutoReader : public BaseAutoCSVReader<MissionsCSVAutoModel> {
public:
    /// Loads the table at once.
    MissionsCSVAutoReader();
    /// (Re)loads the list and the dictionary from the table.
    void LoadData();

    std::vector<MissionsCSVAutoModel> MissionsList;
    std::map<std::string, MissionsCSVAutoModel> MissionsDic;
};

} // namespace game
