/*
 * Ties each balloon table column name to the member that receives its text, for the CSV reader to
 * look up by header.
 */
#include "data/BalloonsCSVAutoModel.h"

namespace game {

const CSVModelFields<BalloonsCSVAutoModel>& BalloonsCSVAutoModel::Fields() {
    // Built at the first call and shared by later ones. The names must match the file's headers
    // exactly: the reader skips a header it can't find here, leaving that member at its default.
    static const CSVModelFields<BalloonsCSVAutoModel> fields =
        CSVModelFields<BalloonsCSVAutoModel>()
            .Field<&BalloonsCSVAutoModel::unit_id>("unit_id")
            .Field<&BalloonsCSVAutoModel::name>("name")
            .Field<&BalloonsCSVAutoModel::desc>("desc")
            .Field<&BalloonsCSVAutoModel::scores>("scores")
            .Field<&BalloonsCSVAutoModel::hp_base>("hp_base")
            .Field<&BalloonsCSVAutoModel::hp_delta>("hp_delta")
            .Field<&BalloonsCSVAutoModel::atk_base>("atk_base")
            .Field<&BalloonsCSVAutoModel::atk_delta>("atk_delta")
            .Field<&BalloonsCSVAutoModel::cd_base>("cd_base")
            .Field<&BalloonsCSVAutoModel::cd_delta>("cd_delta")
            .Field<&BalloonsCSVAutoModel::speed_base>("speed_base")
            .Field<&BalloonsCSVAutoModel::speed_delta>("speed_delta");
    return fields;
}

} // namespace game
