#pragma once

#include "hero/BaseBullet.h"

#include <cstdint>

namespace game {

/// A thrown dagger: flies to its point at `_Speed`, hurts the first thing it touches, and goes back to
/// its pool `_DeathPeriod` after the hit or `_MaxAlivePeriod` after the launch.
class Dagger : public engine::Cloneable<Dagger, BaseBullet> {
public:
    std::int32_t _Variant = 0;

    void Update() override;
    void LateUpdate() override;

private:
    void ReturnToPool();
};

} // namespace game
