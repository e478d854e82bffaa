/*
 * Indexes skill effect rows by their `sfx_id` through the base reader.
 */
#pragma once

#include "data/KeyedCSVAutoReader.h"
#include "data/SkillEffectsCSVAutoModel.h"

namespace game {

/// "CSV/skill_effects" by `sfx_id`.
class SkillEffectsCSVAutoReader
    : public KeyedCSVAutoReader<SkillEffectsCSVAutoModel, &SkillEffectsCSVAutoModel::sfx_id> {
public:
    // References to the inherited containers, so both names reach the same data.
    decltype(List)& SkillEffectsList = List;
    decltype(Dic)& SkillEffectsDic = Dic;
};

} // namespace game
