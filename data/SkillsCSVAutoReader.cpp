/*
 * Reads the skills table on construction and keys its rows by `skill_id`, the last row winning
 * when an id repeats.
 */
#include "data/SkillsCSVAutoReader.h"

namespace game {

SkillsCSVAutoReader::SkillsCSVAutoReader() {
    LoadData();
}

void SkillsCSVAutoReader::LoadData() {
    SkillsList = RealLoadConfig(SkillsCSVAutoModel::TypeName, SkillsCSVAutoModel::Path);
    SkillsDic.clear();
    for (const SkillsCSVAutoModel& model : SkillsList) {
        SkillsDic.insert_or_assign(model.skill_id, model);
    }
}

} // namespace game
