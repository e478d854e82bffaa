/*
 * Gives the keyed mission reader's list and dictionary names of their own.
 */
#pragma once

#include "data/KeyedCSVAutoReader.h"
#include "data/MissionsCSVAutoModel.h"

namespace game {

/// "CSV/missions" by `mission_id`.
class MissionsCSVAutoReader
    : public KeyedCSVAutoReader<MissionsCSVAutoModel, &MissionsCSVAutoModel::mission_id> {
public:
    // An alias of the base's list, not a copy.
    decltype(List)& MissionsList = List;
    decltype(Dic)& MissionsDic = Dic;
};

} // namespace game
