/*
 * Derives a balloon's stats from its table row as base plus level times delta, plus a buff where
 * the stat has one. The row is looked up on each call, so a new level or buff shows at the next
 * read. Remaining health is stored instead.
 */
#include "balloons/ActorData.h"

#include "data/AutoCsvReaderManager.h"
#include "data/BalloonsCSVAutoModel.h"

#include "engine/core/Errors.h"

#include <string>

namespace game {

const BalloonsCSVAutoModel& ActorData::Row() const {
    const auto& rows = AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic();
    auto found = rows.find(UnitType);
    if (found == rows.end()) {
        throw engine::KeyNotFoundError("The balloons table has no row " + std::to_string(UnitType));
    }
    return found->second;
}

std::int64_t ActorData::Health() const {
    const BalloonsCSVAutoModel& row = Row();
    return row.hp_base + static_cast<std::int64_t>(Level) * row.hp_delta + HealthBuff;
}

std::int64_t ActorData::RemainingHealth() {
    // The flag marks the first read, not a zero value, so health brought down to 0 is not
    // refilled.
    if (!isHPInit) {
        isHPInit = true;
        remainingHealth = Health();
    }
    return remainingHealth;
}

std::int64_t ActorData::Attack() const {
    const BalloonsCSVAutoModel& row = Row();
    return row.atk_base + static_cast<std::int64_t>(Level) * row.atk_delta + AttackBuff;
}

float ActorData::Speed() const {
    const BalloonsCSVAutoModel& row = Row();
    return row.speed_base + row.speed_delta * static_cast<float>(Level);
}

float ActorData::Cooldown() const {
    const BalloonsCSVAutoModel& row = Row();
    return row.cd_base + row.cd_delta * static_cast<float>(Level) + static_cast<float>(CooldownBuff);
}

void ActorData::RecoverHealth() {
    remainingHealth = Health();
}

} // namespace game
