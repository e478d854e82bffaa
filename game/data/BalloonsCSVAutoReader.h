/*
 * Gives the keyed reader's list and map balloon-specific names.
 */
#pragma once

#include "data/BalloonsCSVAutoModel.h"
#include "data/KeyedCSVAutoReader.h"

namespace game {

/// "CSV/balloons" by `unit_id`.
class BalloonsCSVAutoReader
    : public KeyedCSVAutoReader<BalloonsCSVAutoModel, &BalloonsCSVAutoModel::unit_id> {
public:
    // A reference, not a copy, so both names show the same rows.
    decltype(List)& BalloonsList = List;
    decltype(Dic)& BalloonsDic = Dic;
};

} // namespace game
