#pragma once

#include "data/BalloonsCSVAutoReader.h"
#include "data/LocalizationCSVAutoReader.h"
#include "data/MissionsCSVAutoReader.h"
#include "data/SkillEffectsCSVAutoReader.h"
#include "data/SkillsCSVAutoReader.h"
#include "kit/Singleton.h"

#include <map>
#include <optional>
#include <string>

namespace game {

/// Hands out the five game tables, each loaded the first time it is asked for and kept for the process.
/// A table that fails to load is not cached, so the next request reads it again.
class AutoCsvReaderManager : public Singleton<AutoCsvReaderManager> {
public:
    /// `unit_id` → row of "CSV/balloons".
    const std::map<int32_t, BalloonsCSVAutoModel>& BalloonsCSVAutoModelDic();
    /// `skill_id` → row of "CSV/skills".
    const std::map<int32_t, SkillsCSVAutoModel>& SkillsCSVAutoModelDic();
    /// `sfx_id` → row of "CSV/skill_effects".
    const std::map<std::string, SkillEffectsCSVAutoModel>& SkillEffectsCSVAutoModelDic();
    /// `mission_id` → row of "CSV/missions".
    const std::map<std::string, MissionsCSVAutoModel>& MissionsCSVAutoModelDic();
    /// `key` → row of "CSV/localization".
    const std::map<std::string, LocalizationCSVAutoModel>& LocalizationCSVAutoModelDic();

private:
    std::optional<std::map<int32_t, BalloonsCSVAutoModel>> balloonsCSVAutoModelDict;
    std::optional<std::map<std::string, MissionsCSVAutoModel>> missionsCSVAutoModelDict;
    std::optional<std::map<std::string, SkillEffectsCSVAutoModel>> skillEffectsCSVAutoModelDict;
    std::optional<std::map<int32_t, SkillsCSVAutoModel>> skillsCSVAutoModelDict;
    std::optional<std::map<std::string, LocalizationCSVAutoModel>> localizationCSVAutoModelDict;
};

} // namespace game
