/*
 * Builds Bullet shapes from world sizes, computes world bounds, and ties a collider to its physics
 * world. OnEnable adds it to the current host's world; setters and transform changes then mark it
 * dirty there, until OnDisable or destruction removes it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(shape.size.x);
    case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(ToBullet(shape.size));
    case ColliderShape::Kind::Capsule:
        // Bullet's capsule height is the distance between the two cap centres.
        if (shape.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(shape.size.x, 2.0f * shape.size.y);
        }
        if (shape.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(shape.size.x, 2.0f * shape.size.y);
        }
        return std::make_unique<btCapsuleShape>(shape.size.x, 2.0f * shape.size.y);
    }
    return nullptr;
}

// Defined here, where ColliderNative is complete, as its unique_ptr requires.
Collider::Collider() = default;

// World and native state stay null, so a copy starts unregistered.
Collider::Collider(const Collider& other)
    : Component(other), center(other.center), isTrigger(other.isTrigger) {}

// A collider destroyed while registered would leave the world pointing at a dead object.
Collider::~Collider() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

Bounds Collider::WorldBounds() const {
    const Transform& transform = GetTransform();
    // Computed from the current transform, without relying on the synced Bullet state.
    const ColliderShape shape = WorldShape(transform.LossyScale());
    const glm::mat3 turn = glm::mat3_cast(transform.Rotation());
    Bounds bounds;
    bounds.center = WorldCenter();
    switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
        bounds.extents = glm::vec3(shape.size.x);
        break;
    case ColliderShape::Kind::Box:
        // Each extent sums the turned half axes' reach: half sizes (2, 1, 1) turned 45 degrees
        // about z reach about 1.41 + 0.71 = 2.12 along x.
        for (int row = 0; row < 3; ++row) {
            bounds.extents[row] = std::abs(turn[0][row]) * shape.size.x +
                                  std::abs(turn[1][row]) * shape.size.y +
                                  std::abs(turn[2][row]) * shape.size.z;
        }
        break;
    case ColliderShape::Kind::Capsule: {
        // This column is the capsule's axis in world space, reaching a cap centre; the radius is
        // then added on each side.
        const glm::vec3 half = turn[shape.axis] * shape.size.y;
        bounds.extents = glm::abs(half) + glm::vec3(shape.size.x);
        break;
    }
    }
    return bounds;
}

void Collider::OnEnable() {
    PhysicsWorld::Of(Host::Current()).Add(*this);
}

void Collider::ShapeChanged() {
    if (world != nullptr) {
        world->MarkDirty(*this);
    }
}

// Any transform change counts, since scale alters the shape's size as well.
void Collider::OnTransformChanged(Transform&) {
    ShapeChanged();
}

void Collider::OnDisable() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

} // namespace engine
