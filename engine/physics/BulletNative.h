#pragma once

// Bullet-side state of colliders, bodies and the world; only the physics sources include this.

#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

/// `btCollisionObject::getUserIndex` tags telling our objects apart.
enum NativeTag : int { kColliderTag = 1, kBodyTag = 2 };

/// Broadphase groups: colliders meet only bodies; bodies meet both.
enum NativeGroup : int { kColliderGroup = 1 << 6, kBodyGroup = 1 << 7 };

struct ColliderNative {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape built;
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Place in the world's collider list, for removal by swapping with the last.
    std::size_t index = 0;
    bool inWorld = false;
    bool dirty = false;
};

struct RigidbodyNative {
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btRigidBody> body;
    std::uint64_t builtRevision = 0;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

/// A Bullet shape of the given world size.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);

/// The collider behind a Bullet object, or null for bodies and query shapes.
inline Collider* ColliderOf(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderTag ? static_cast<Collider*>(object->getUserPointer())
                                                  : nullptr;
}

} // namespace engine
