#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box collider, turned with its object.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    /// Full size of the box in the object's local space.
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) {
        size = value;
        ShapeChanged();
    }

    ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

private:
    glm::vec3 size{1.0f};
};

} // namespace engine
