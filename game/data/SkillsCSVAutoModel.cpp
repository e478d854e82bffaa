/*
 * Maps the skill columns to struct members, so that code filling a row can go by column name
 * instead of position.
 */
#include "data/SkillsCSVAutoModel.h"

namespace game {

// The function-local static is built once, even when threads race for the first call, and the
// returned reference stays valid until program exit.
const CSVModelFields<SkillsCSVAutoModel>& SkillsCSVAutoModel::Fields() {
    static const CSVModelFields<SkillsCSVAutoModel> fields =
        CSVModelFields<SkillsCSVAutoModel>()
            .Field<&SkillsCSVAutoModel::skill_id>("skill_id")
            .Field<&SkillsCSVAutoModel::name>("name")
            .Field<&SkillsCSVAutoModel::dimensions>("dimensions")
            .Field<&SkillsCSVAutoModel::points>("points")
            .Field<&SkillsCSVAutoModel::damage>("damage")
            .Field<&SkillsCSVAutoModel::cooldown>("cooldown")
            .Field<&SkillsCSVAutoModel::duration>("duration")
            .Field<&SkillsCSVAutoModel::range>("range")
            .Field<&SkillsCSVAutoModel::amount>("amount")
            .Field<&SkillsCSVAutoModel::speed>("speed");
    return fields;
}

} // namespace game
