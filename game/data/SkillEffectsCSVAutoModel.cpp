/*
 * Maps the skill effect columns to struct members in one table, built on the first call and shared
 * by reference afterwards; a member without a line here is not in the map.
 */
#include "data/SkillEffectsCSVAutoModel.h"

namespace game {

const CSVModelFields<SkillEffectsCSVAutoModel>& SkillEffectsCSVAutoModel::Fields() {
    static const CSVModelFields<SkillEffectsCSVAutoModel> fields =
        CSVModelFields<SkillEffectsCSVAutoModel>()
            .Field<&SkillEffectsCSVAutoModel::sfx_id>("sfx_id")
            .Field<&SkillEffectsCSVAutoModel::category>("category")
            .Field<&SkillEffectsCSVAutoModel::sprite>("sprite")
            .Field<&SkillEffectsCSVAutoModel::desc>("desc");
    return fields;
}

} // namespace game
