/*
 * Loads each CSV table on first request and then serves it from a cached map. Every accessor works
 * alike: a temporary reader parses its table on construction, its dictionary is moved into the
 * cache, and the reader is dropped.
 */
#include "data/AutoCsvReaderManager.h"

namespace game {

// The test is whether the cache has been filled, not whether the map has rows, so an empty table
// is loaded just once. If the reader throws, the cache stays unset and the next call tries again.
const std::map<int32_t, BalloonsCSVAutoModel>& AutoCsvReaderManager::BalloonsCSVAutoModelDic() {
    if (!balloonsCSVAutoModelDict) {
        balloonsCSVAutoModelDict = std::move(BalloonsCSVAutoReader().BalloonsDic);
    }
    return *balloonsCSVAutoModelDict;
}

const std::map<int32_t, SkillsCSVAutoModel>& AutoCsvReaderManager::SkillsCSVAutoModelDic() {
    if (!skillsCSVAutoModelDict) {
        skillsCSVAutoModelDict = std::move(SkillsCSVAutoReader().SkillsDic);
    }
    return *skillsCSVAutoModelDict;
}

const std::map<std::string, SkillEffectsCSVAutoModel>& AutoCsvReaderManager::SkillEffectsCSVAutoModelDic() {
    if (!skillEffectsCSVAutoModelDict) {
        skillEffectsCSVAutoModelDict = std::move(SkillEffectsCSVAutoReader().SkillEffectsDic);
    }
    return *skillEffectsCSVAutoModelDict;
}

const std::map<std::string, MissionsCSVAutoModel>& AutoCsvReaderManager::MissionsCSVAutoModelDic() {
    if (!missionsCSVAutoModelDict) {
        missionsCSVAutoModelDict = std::move(MissionsCSVAutoReader().MissionsDic);
    }
    return *missionsCSVAutoModelDict;
}

const std::map<std::string, LocalizationCSVAutoModel>& AutoCsvReaderManager::LocalizationCSVAutoModelDic() {
    if (!localizationCSVAutoModelDict) {
        localizationCSVAutoModelDict = std::move(LocalizationCSVAutoReader().LocalizationDic);
    }
    return *localizationCSVAutoModelDict;
}

} // namespace game
