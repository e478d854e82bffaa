#pragma once

#include "data/BaseAutoCSVReader.h"
#include "data/SkillEffectsCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

namespace game {

/// Loads "CSV/skill_effects" and indexes its rows by `sfx_id`; a later row with the same id wins.
class SkillEffectsCSVAutoReader : public BaseAutoCSVReader<SkillEffectsCSVAutoModel> {
public:
    /// Loads the table at once.
    SkillEffectsCSVAutoReader();
    /// (Re)loads the list and the dictionary from the table.
    void LoadData();

    std::vector<SkillEffectsCSVAutoModel> SkillEffectsList;
    std::map<std::string, SkillEffectsCSVAutoModel> SkillEffectsDic;
};

} // namespace game
