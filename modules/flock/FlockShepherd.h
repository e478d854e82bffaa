#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {
class BoidManager;
}

namespace arena {

/// Demo glue: a boid whose path search failed waits for a new order. This sends it back to following the
/// hero, first setting it on walkable ground when it has strayed off it.
class FlockShepherd : public engine::Cloneable<FlockShepherd> {
public:
    engine::Ref<game::BoidManager> flock;

    void LateUpdate() override;
};

} // namespace arena
