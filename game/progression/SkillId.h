#pragma once

#include <cstdint>

namespace game {

/// Codes of the skills, as in the skills table's `skill_id` column.
struct SkillId {
    /// `POINTS` is the hero's extra health.
    static constexpr std::int32_t MAX_HP = 1001;
    /// `DAMAGE` is the hero's attack ratio in percent.
    static constexpr std::int32_t ATTACK = 1002;
    /// `AMOUNT` more coins from every pop.
    static constexpr std::int32_t LOOT = 1003;
    /// `SPEED` sets the hero's move speed (percent of 3 units per second).
    static constexpr std::int32_t MOVESPEED = 1004;
    /// `RANGE` is the pickup distance.
    static constexpr std::int32_t PICKUP_RADIUS = 1005;
    /// `AMOUNT` daggers per throw, `DAMAGE` per dagger.
    static constexpr std::int32_t DAGGER = 1006;
    /// Active once chosen: `AMOUNT`, `DAMAGE`, `COOLDOWN` between refills.
    static constexpr std::int32_t SHURIKEN = 1007;
    /// Active once chosen: `RANGE` of the push, `DAMAGE`, `COOLDOWN` between pushes.
    static constexpr std::int32_t AIRFLOW = 1008;
};

} // namespace game
