#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider; in world space its radius grows with the largest scale component.
class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }

    ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

private:
    float radius = 0.5f;
};

} // namespace engine
