#pragma once

#include "kit/BigNumber.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class Camera;
} // namespace engine

namespace game {

class BalloonManager;
class BaseBalloon;
class FloatingText;

/// Puts damage numbers over hit balloons and "+score" over popped ones, through two floating-text
/// emitters on the HUD, at the points where the arena camera shows the balloons.
class CombatFeedback : public engine::Cloneable<CombatFeedback> {
public:
    engine::Ref<FloatingText> _DamageText;
    engine::Ref<FloatingText> _ScoreText;
    /// The arena camera; the window manager's default-layer camera when none.
    engine::Ref<engine::Camera> _Camera;
    /// How far above a balloon's origin its labels start, in world units.
    float _HeightOffset = 1.2f;

    /// From now on shows the damage of every hit a balloon of `manager` takes, and "+score" over every
    /// balloon it pops with its kind's score from the balloons table; replaces an earlier manager.
    void Watch(BalloonManager& manager);
    /// A damage number at the world point `world`.
    void ShowDamage(const glm::vec3& world, std::int64_t damage);
    /// "+score" at the world point `world`.
    void ShowScore(const glm::vec3& world, const BigNumber& score);

    void OnDestroy() override;
    /// A clone carries the settings only; it watches nothing.
    std::unique_ptr<engine::Component> Clone() const override;
    auto Refs() { return std::tie(_DamageText, _ScoreText, _Camera); }

private:
    engine::Camera* ArenaCamera() const;
    void StopWatching();

    engine::Ref<BalloonManager> watched;
    engine::Event<BaseBalloon&>::Token popToken = 0;
    engine::Event<BaseBalloon&, std::int64_t>::Token hitToken = 0;
};

} // namespace game
