#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
struct PhysicsNative;

/// The colliders and rigid bodies of one physics world, and Bullet kept in step with them. Colliders
/// enter Bullet when they register and follow their transforms, only those marked as changed being
/// brought up to date; a dynamic body is built from its object's colliders, rebuilt whenever a collider
/// or body comes or goes, and its pose goes back to its transform after each step.
class PhysicsRegistry {
public:
    PhysicsRegistry(PhysicsWorld& owner, PhysicsNative& native);
    /// Takes everything out of Bullet, and the components out of the world.
    ~PhysicsRegistry();
    PhysicsRegistry(const PhysicsRegistry&) = delete;
    PhysicsRegistry& operator=(const PhysicsRegistry&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// A collider's transform or shape changed: it syncs at the next `SyncTransforms`.
    void MarkDirty(Collider& collider);

    /// Brings the changed colliders up to date in Bullet.
    void SyncTransforms();
    /// Before a step: each body's shape (rebuilt when out of date), its pose where game code moved it,
    /// and the moves asked for; kinematic and shapeless bodies take those moves at once.
    void SyncBodies();
    /// Whether a body moves under Bullet, so that a step does anything.
    bool AnyDynamic() const;
    /// After a step of `step` seconds: the dynamic bodies' poses to their transforms; shapeless ones move
    /// by their velocity (and gravity).
    void WriteBackBodies(float step);

    const glm::vec3& Gravity() const { return gravity; }
    /// The acceleration of the bodies that use gravity, from now on.
    void SetGravity(const glm::vec3& value);

    std::size_t ColliderCount() const { return colliders.size(); }
    const std::vector<Rigidbody*>& Bodies() const { return bodies; }
    /// Colliders brought up to date by syncs so far.
    std::uint64_t SyncedColliderCount() const { return syncedColliders; }

private:
    void InvalidateBodyOf(const Collider& collider);
    void SyncCollider(Collider& collider);
    void SyncBody(Rigidbody& body);
    void RebuildBodyShape(Rigidbody& body);

    PhysicsWorld& owner;
    PhysicsNative& native;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> dirty;
    std::uint64_t syncedColliders = 0;
};

} // namespace engine
