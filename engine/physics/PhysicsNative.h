#pragma once

// Bullet's world of one physics world; only the physics sources include this.

#include "engine/physics/BulletNative.h"

#include <cstdint>

namespace engine {

/// Bullet's world and the rules for which pairs collide: colliders meet only rigid bodies, never a trigger
/// or a body of their own object, and a dynamic body stands for its own colliders.
struct PhysicsNative : btOverlapFilterCallback {
    PhysicsNative();

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    /// Moves on whenever a rigid body comes or goes (the pair rules of its object's colliders change): a
    /// dynamic body whose shape was built at another revision is rebuilt.
    std::uint64_t colliderRevision = 1;
};

} // namespace engine
