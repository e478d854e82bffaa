#pragma once

#include "data/BaseAutoCSVReader.h"
#include "data/SkillsCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

namespace game {

/// Loads "CSV/skills" and indexes its rows by `skill_id`; a later row with the same id wins.
class SkillsCSVAutoReader : public BaseAutoCSVReader<SkillsCSVAutoModel> {
public:
    /// Loads the table at once.
    SkillsCSVAutoReader();
    /// (Re)loads the list and the dictionary from the table.
    void LoadData();

    std::vector<SkillsCSVAutoModel> SkillsList;
    std::map<int32_t, SkillsCSVAutoModel> SkillsDic;
};

} // namespace game
