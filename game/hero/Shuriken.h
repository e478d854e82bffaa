#pragma once

#include "hero/BaseBullet.h"

#include <cstdint>

namespace game {

/// A shuriken of the ring around the hero: it hurts what it touches and goes back to its pool at once,
/// leaving a gap until the next refill. It spins its visuals; the ring itself turns it about the hero.
class Shuriken : public engine::Cloneable<Shuriken, BaseBullet> {
public:
    std::int32_t _Variant = 0;

    void Update() override;
    void LateUpdate() override;

protected:
    /// Outward from the ring's centre: a shuriken drives what it hits away from the hero.
    glm::vec3 PushDirection() const override;
};

} // namespace game
