/*
 * Ties each column header of the localization table to the text member it fills, in one field
 * table that callers share by reference.
 */
#include "data/LocalizationCSVAutoModel.h"

namespace game {

const CSVModelFields<LocalizationCSVAutoModel>& LocalizationCSVAutoModel::Fields() {
    // Built once, on the first call. The quoted texts have to match the file's headers; the
    // compiler checks only the members.
    static const CSVModelFields<LocalizationCSVAutoModel> fields =
        CSVModelFields<LocalizationCSVAutoModel>()
            .Field<&LocalizationCSVAutoModel::key>("key")
            .Field<&LocalizationCSVAutoModel::en>("en")
            .Field<&LocalizationCSVAutoModel::def>("def")
            .Field<&LocalizationCSVAutoModel::zh>("zh")
            .Field<&LocalizationCSVAutoModel::fr>("fr")
            .Field<&LocalizationCSVAutoModel::de>("de")
            .Field<&LocalizationCSVAutoModel::es>("es")
            .Field<&LocalizationCSVAutoModel::jp>("jp");
    return fields;
}

} // namespace game
