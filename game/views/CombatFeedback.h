#pragma once

#include "kit/BigNumber.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {
class Camera;
} // namespace engine

namespace game {

class FloatingText;

/// Puts damage numbers over hit balloons and "+score" over popped ones, through two floating-text
/// emitters on the HUD, at the points where the arena camera shows the balloons. The run's flow tells it
/// of the hits and pops.
class CombatFeedback : public engine::Cloneable<CombatFeedback> {
public:
    engine::Ref<FloatingText> _DamageText;
    engine::Ref<FloatingText> _ScoreText;
    /// The arena camera; the window manager's default-layer camera when none.
    engine::Ref<engine::Camera> _Camera;
    /// How far above a balloon's origin its labels start, in world units.
    float _HeightOffset = 1.2f;

    /// A damage number over the balloon at the world point `world`.
    void ShowDamage(const glm::vec3& world, std::int64_t damage);
    /// "+score" over the balloon at the world point `world`.
    void ShowScore(const glm::vec3& world, const BigNumber& score);

    auto Refs() { return std::tie(_DamageText, _ScoreText, _Camera); }

private:
    engine::Camera* ArenaCamera() const;
};

} // namespace game
