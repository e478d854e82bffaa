/*
 * Ties the mission table's column headers to the members they fill, through one shared field
 * table.
 */
#include "data/MissionsCSVAutoModel.h"

namespace game {

const CSVModelFields<MissionsCSVAutoModel>& MissionsCSVAutoModel::Fields() {
    // Built on the first call only; later calls return the same object.
    static const CSVModelFields<MissionsCSVAutoModel> fields =
        CSVModelFields<MissionsCSVAutoModel>()
            .Field<&MissionsCSVAutoModel::mission_id>("mission_id")
            .Field<&MissionsCSVAutoModel::waves>("waves")
            .Field<&MissionsCSVAutoModel::pass_scores>("pass_scores")
            .Field<&MissionsCSVAutoModel::box_rewards>("box_rewards");
    return fields;
}

} // namespace game
