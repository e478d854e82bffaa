/*
 * Joins registration, queries and trigger scanning over one Bullet world, handing most calls
 * straight to the part that does the work. What it adds itself is mainly the order of a fixed
 * step: scene to Bullet, step, Bullet to scene, then triggers. The registry and the queries share
 * the same `PhysicsNative`, which this class owns.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Host.h"
#include "engine/physics/PhysicsNative.h"

namespace engine {

// `native` is declared first and so built first: the registry's constructor already sets gravity
// on Bullet's world. It is also destroyed last, after the registry's destructor has taken its
// objects out of that world.
PhysicsWorld::PhysicsWorld()
    : native(std::make_unique<PhysicsNative>()), registry(*this, *native), queries(*this, *native, registry) {
}

// Defined here, where `PhysicsNative` is a complete type, as `unique_ptr` needs in order to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Host& host) {
    if (PhysicsWorld* world = host.GetSubsystem<PhysicsWorld>()) {
        return *world;
    }
    return host.AddSubsystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    registry.SetGravity(value);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& outResults,
                                LayerMask mask, TriggerQuery triggers) {
    // A sphere is a capsule whose two end points coincide.
    return queries.OverlapCapsule(center, center, radius, outResults, mask, triggers);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, TriggerQuery triggers) {
    return queries.CheckCapsule(center, center, radius, mask, triggers);
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                             std::vector<Collider*>& outResults, const glm::quat& rotation, LayerMask mask,
                             TriggerQuery triggers) {
    return queries.OverlapBox(center, halfExtents, outResults, rotation, mask, triggers);
}

bool PhysicsWorld::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                            LayerMask mask, TriggerQuery triggers) {
    return queries.CheckBox(center, halfExtents, rotation, mask, triggers);
}

int PhysicsWorld::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                 std::vector<Collider*>& outResults, LayerMask mask, TriggerQuery triggers) {
    return queries.OverlapCapsule(point1, point2, radius, outResults, mask, triggers);
}

bool PhysicsWorld::CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                LayerMask mask, TriggerQuery triggers) {
    return queries.CheckCapsule(point1, point2, radius, mask, triggers);
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, RaycastHit& outHit, float maxDistance,
                               LayerMask mask, TriggerQuery triggers) {
    return queries.CapsuleCast(point1, point2, radius, direction, outHit, maxDistance, mask, triggers);
}

bool PhysicsWorld::CapsuleSeparation(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                     const Collider& collider, Separation& outSeparation) {
    return queries.CapsuleSeparation(point1, point2, radius, collider, outSeparation);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& outHit,
                           float maxDistance, LayerMask mask, TriggerQuery triggers) {
    return queries.Raycast(origin, direction, outHit, maxDistance, mask, triggers);
}

void PhysicsWorld::SyncTransforms() {
    registry.SyncTransforms();
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    registry.SyncTransforms();
    registry.SyncBodies();
    // `SyncBodies` may have moved the transforms of kinematic and shapeless bodies; their
    // colliders must be in place before Bullet steps dynamic bodies against them.
    registry.SyncTransforms();
    // Bullet's step walks every collision object; with no dynamic body it would move nothing.
    if (fixedDeltaTime > 0.0f && registry.AnyDynamic()) {
        // With zero substeps allowed, Bullet makes one step of exactly the given time and carries
        // no remainder into the next call.
        native->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    }
    // Runs even when Bullet did not step, as shapeless bodies move here.
    registry.WriteBackBodies(fixedDeltaTime);
    // Colliders follow the poses just written, so that the trigger scan sees where the bodies
    // ended up.
    registry.SyncTransforms();
    triggers.Update(registry.Bodies(), queries);
}

void PhysicsWorld::Add(Collider& collider) {
    registry.Add(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    registry.Remove(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    registry.Add(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    registry.Remove(body);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    registry.MarkDirty(collider);
}

} // namespace engine
