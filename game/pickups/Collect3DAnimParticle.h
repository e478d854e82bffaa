#pragma once

#include "kit/PoolableObject.h"

#include "engine/core/Component.h"

namespace game {

/// Something a `Collect3DAnim` flies: a pooled component whose reset and recycle do nothing.
class Collect3DAnimParticle : public engine::Cloneable<Collect3DAnimParticle>, public PoolableObject {
public:
    void OnObjectRecycle() override {}
    void OnObjectReset() override {}
};

} // namespace game
