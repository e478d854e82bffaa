#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace game {

/// Something weapons and balloons can hit: the hero and every balloon.
class IAttackable {
public:
    virtual ~IAttackable() = default;
    /// Takes `delta` damage; `atkVec` is the knock-back offset the attacker hands over.
    virtual void OnAttacked(std::int64_t delta, const glm::vec3& atkVec) = 0;
    /// Blinds for `duration` seconds.
    virtual void OnBlinded(float duration) = 0;
    virtual int GetFaction() = 0;
    virtual void SetFaction(int f) = 0;
    /// Whether a weapon may hit it now.
    virtual bool IsAttackable() = 0;
    virtual int GetUnitType() = 0;
};

} // namespace game
