/*
 * Reads the missions table into a list, then builds the lookup by mission id from it.
 */
#include "data/MissionsCSVAutoReader.h"

namespace game {

MissionsCSVAutoReader::MissionsCSVAutoReader() {
    LoadData();
}

void MissionsCSVAutoReader::LoadData() {
    MissionsList = RealLoadConfig(MissionsCSVAutoModel::TypeName, MissionsCSVAutoModel::Path);
    MissionsDic.clear();
    for (const MissionsCSVAutoModel& model : MissionsList) {
        // A repeated id keeps its last row here, while `MissionsList` still holds both.
        MissionsDic.insert_or_assign(model.mission_id, model);
    }
}

} // namespace game
