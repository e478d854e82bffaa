#pragma once

#include "engine/core/Component.h"
#include "engine/core/TransformListener.h"
#include "engine/physics/Bounds.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderNative;

/// The world-space size of a collider's shape, as the physics world builds it.
struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    /// Sphere: x = radius. Box: half sizes. Capsule: x = radius, y = half length of the straight part.
    glm::vec3 size{0.0f};
    /// Capsule: the local axis (0 = x, 1 = y, 2 = z).
    int axis = 1;

    bool operator==(const ColliderShape&) const = default;
};

/// A shape on a scene object that physics queries find and rigid bodies collide with. It takes its
/// object's layer for layer masks; a trigger collider is found by queries that include triggers and
/// reports overlaps to `TriggerListener`s, but never blocks a rigid body.
class Collider : public Component, private TransformListener {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    /// Centre of the shape in the object's local space.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value) {
        center = value;
        ShapeChanged();
    }
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }

    /// The axis-aligned world box around the shape as it stands now.
    Bounds WorldBounds() const;
    /// World position of the shape's centre.
    glm::vec3 WorldCenter() const;
    /// The shape's size in world space for a world scale of `lossyScale`.
    virtual ColliderShape WorldShape(const glm::vec3& lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this when a setter changes the shape, so the world rebuilds it.
    void ShapeChanged();

private:
    friend class PhysicsQueries;
    friend class PhysicsRegistry;

    void OnTransformChanged(Transform& transform) override;

    glm::vec3 center{0.0f};
    bool isTrigger = false;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<ColliderNative> native;
};

} // namespace engine
