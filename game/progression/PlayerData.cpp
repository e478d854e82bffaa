/*
 * Works out the hero's health, pickup distance and attack ratio from SkillDataManager on each
 * read, and stores only the remaining health.
 */
#include "progression/PlayerData.h"

#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"

namespace game {

std::int64_t PlayerData::Health() const {
    return static_cast<std::int64_t>(
               SkillDataManager::Instance().GetInt(SkillId::MAX_HP, SkillDimension::POINTS)) +
           100;
}

std::int64_t PlayerData::RemainingHealth() {
    // The flag, not the value, marks health that was never set, since a stored 0 must not refill.
    if (!isHPInit) {
        SetRemainingHealth(Health());
    }
    return remainingHealth;
}

void PlayerData::SetRemainingHealth(std::int64_t value) {
    remainingHealth = value;
    isHPInit = true;
}

void PlayerData::RecoverHealth() {
    SetRemainingHealth(Health());
}

float PlayerData::ViewDistance() const {
    return SkillDataManager::Instance().GetFloat(SkillId::PICKUP_RADIUS, SkillDimension::RANGE);
}

float PlayerData::BaseAttackRatio() const {
    // A skill value of 150 gives 1.5.
    return static_cast<float>(SkillDataManager::Instance().GetInt(SkillId::ATTACK, SkillDimension::DAMAGE)) /
           100.0f;
}

} // namespace game
