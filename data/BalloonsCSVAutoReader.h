#pragma once

#include "data/BalloonsCSVAutoModel.h"
#include "data/BaseAutoCSVReader.h"

#include <map>
#include <string>
#include <vector>

namespace game {

/// Loads "CSV/balloons" and indexes its rows by `unit_id`; a later row with the same id wins.
class BalloonsCSVAutoReader : public BaseAutoCSVReader<BalloonsCSVAutoModel> {
public:
    /// Loads the table at once.
    BalloonsCSVAutoReader();
    /// (Re)loads the list and the dictionary from the table.
    void LoadData();

    std::vector<BalloonsCSVAutoModel> BalloonsList;
    std::map<int32_t, BalloonsCSVAutoModel> BalloonsDic;
};

} // namespace game
