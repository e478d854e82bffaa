/*
 * Loads the skill effects rows into the list on construction, then keys them by `sfx_id`; a later
 * row replaces an earlier one with the same id.
 */
#include "data/SkillEffectsCSVAutoReader.h"

namespace game {

SkillEffectsCSVAutoReader::SkillEffectsCSVAutoReader() {
    LoadData();
}

void SkillEffectsCSVAutoReader::LoadData() {
    SkillEffectsList = RealLoadConfig(SkillEffectsCSVAutoModel::TypeName, SkillEffectsCSVAutoModel::Path);
    SkillEffectsDic.clear();
    for (const SkillEffectsCSVAutoModel& model : SkillEffectsList) {
        SkillEffectsDic.insert_or_assign(model.sfx_id, model);
    }
}

} // namespace game
