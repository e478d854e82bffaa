#pragma once

#include <cstdint>

namespace game {

struct BalloonsCSVAutoModel;

/// A balloon's kind and level, and the stats the balloons table derives from them.
class ActorData {
public:
    /// Set to the current mission number when the balloon spawns.
    std::int32_t Level = 0;
    /// Kind = `unit_id` row of the balloons table (0 round ... 5 crab).
    std::int32_t UnitType = 0;
    std::int64_t remainingHealth = 0;
    bool isHPInit = false;
    std::int32_t HealthBuff = 0;
    std::int32_t AttackBuff = 0;
    std::int32_t CooldownBuff = 0;

    std::int64_t Health() const;
    /// Health left; the first read fills it from `Health`.
    std::int64_t RemainingHealth();
    void SetRemainingHealth(std::int64_t value) { remainingHealth = value; }
    std::int64_t Attack() const;
    float Speed() const;
    float Cooldown() const;
    float AttackDistance() const { return 2.0f; }
    /// Back to full `Health`; `isHPInit` is left as it is.
    void RecoverHealth();

private:
    /// The table row of `UnitType`; throws `KeyNotFoundError` when there is none.
    const BalloonsCSVAutoModel& Row() const;
};

} // namespace game
