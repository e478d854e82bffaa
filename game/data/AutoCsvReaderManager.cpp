/*
 * Routes the five table getters through one helper that builds a temporary reader, moves its map
 * into the matching member and returns a reference to it. Later calls find the member filled and
 * skip the reading.
 */
#include "data/AutoCsvReaderManager.h"

namespace game {

namespace {

// A table is read on first use; when reading fails nothing is kept, so the next call tries again.
template <typename Reader> const auto& LoadOnce(std::optional<decltype(Reader::Dic)>& cache) {
    if (!cache) {
        // The reader is built before the cache is assigned, so an exception leaves the cache
        // empty. Moving spares a copy of the map, as the temporary reader is discarded anyway.
        cache = std::move(Reader().Dic);
    }
    return *cache;
}

} // namespace

const std::map<int32_t, BalloonsCSVAutoModel>& AutoCsvReaderManager::BalloonsCSVAutoModelDic() {
    return LoadOnce<BalloonsCSVAutoReader>(balloonsCSVAutoModelDict);
}

const std::map<int32_t, SkillsCSVAutoModel>& AutoCsvReaderManager::SkillsCSVAutoModelDic() {
    return LoadOnce<SkillsCSVAutoReader>(skillsCSVAutoModelDict);
}

const std::map<std::string, SkillEffectsCSVAutoModel>& AutoCsvReaderManager::SkillEffectsCSVAutoModelDic() {
    return LoadOnce<SkillEffectsCSVAutoReader>(skillEffectsCSVAutoModelDict);
}

const std::map<std::string, MissionsCSVAutoModel>& AutoCsvReaderManager::MissionsCSVAutoModelDic() {
    return LoadOnce<MissionsCSVAutoReader>(missionsCSVAutoModelDict);
}

const std::map<std::string, LocalizationCSVAutoModel>& AutoCsvReaderManager::LocalizationCSVAutoModelDic() {
    return LoadOnce<LocalizationCSVAutoReader>(localizationCSVAutoModelDict);
}

} // namespace game
