/*
 * Indexes skill rows by the integer `skill_id` through the base reader.
 */
#pragma once

#include "data/KeyedCSVAutoReader.h"
#include "data/SkillsCSVAutoModel.h"

namespace game {

/// "CSV/skills" by `skill_id`.
class SkillsCSVAutoReader : public KeyedCSVAutoReader<SkillsCSVAutoModel, &SkillsCSVAutoModel::skill_id> {
public:
    // Another name for the inherited list, not a copy.
    decltype(List)& SkillsList = List;
    decltype(Dic)& SkillsDic = Dic;
};

} // namespace game
