#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: a cylinder of `Height` end to end along one local axis, capped by half spheres.
/// In world space the radius grows with the larger scale of the two other axes.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }
    /// Length from one end to the other, caps included; never shorter than the diameter in effect.
    float Height() const { return height; }
    void SetHeight(float value) {
        height = value;
        ShapeChanged();
    }
    /// The local axis: 0 = x, 1 = y, 2 = z.
    int Direction() const { return direction; }
    void SetDirection(int axis);

    ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace engine
