/*
 * Loads the localization rows into a list and indexes copies of them by key.
 */
#include "data/LocalizationCSVAutoReader.h"

namespace game {

LocalizationCSVAutoReader::LocalizationCSVAutoReader() {
    LoadData();
}

void LocalizationCSVAutoReader::LoadData() {
    LocalizationList = RealLoadConfig(LocalizationCSVAutoModel::TypeName, LocalizationCSVAutoModel::Path);
    // Clearing first drops keys that a reloaded table no longer contains.
    LocalizationDic.clear();
    for (const LocalizationCSVAutoModel& model : LocalizationList) {
        LocalizationDic.insert_or_assign(model.key, model);
    }
}

} // namespace game
