/*
 * Loads the balloon table on construction and indexes its rows by id.
 */
#include "data/BalloonsCSVAutoReader.h"

namespace game {

BalloonsCSVAutoReader::BalloonsCSVAutoReader() {
    LoadData();
}

void BalloonsCSVAutoReader::LoadData() {
    BalloonsList = RealLoadConfig(BalloonsCSVAutoModel::TypeName, BalloonsCSVAutoModel::Path);
    BalloonsDic.clear();
    for (const BalloonsCSVAutoModel& model : BalloonsList) {
        // A repeated id replaces the earlier row here, while the list keeps both.
        BalloonsDic.insert_or_assign(model.unit_id, model);
    }
}

} // namespace game
