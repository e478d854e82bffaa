/*
 * Gives the keyed localization reader's list and dictionary names of their own.
 */
#pragma once

#include "data/KeyedCSVAutoReader.h"
#include "data/LocalizationCSVAutoModel.h"

namespace game {

/// "CSV/localization" by `key`.
class LocalizationCSVAutoReader
    : public KeyedCSVAutoReader<LocalizationCSVAutoModel, &LocalizationCSVAutoModel::key> {
public:
    // References to the base's members, so a reload shows here too.
    decltype(List)& LocalizationList = List;
    decltype(Dic)& LocalizationDic = Dic;
};

} // namespace game
