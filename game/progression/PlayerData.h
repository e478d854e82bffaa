#pragma once

#include <cstdint>

namespace game {

/// The hero's runtime numbers, derived from the run's skill values.
class PlayerData {
public:
    /// Always 0: the game has one look.
    std::int32_t SkinId() const { return 0; }
    /// Full health: the extra health of the health skill plus 100, recomputed on every read.
    std::int64_t Health() const;
    /// Current health; the first read before any write starts it at `Health`.
    std::int64_t RemainingHealth();
    void SetRemainingHealth(std::int64_t value);
    /// Back to full health.
    void RecoverHealth();
    /// Pickup distance.
    float ViewDistance() const;
    /// Attack ratio (1 = 100 %).
    float BaseAttackRatio() const;

private:
    std::int64_t remainingHealth = 0;
    bool isHPInit = false;
};

} // namespace game
