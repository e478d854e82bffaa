#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Separation.h"
#include "engine/physics/TriggerScan.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Host;
class Rigidbody;
struct PhysicsNative;

/// The host's physics: every enabled collider and rigid body in one Bullet world. After each fixed
/// step's FixedUpdates it moves the rigid bodies and reports trigger overlaps, which it looks for only
/// around the colliders of rigid bodies (the things that move into triggers). Queries read the scene's
/// transforms as they are at the call (only colliders whose transform or shape changed are brought up to
/// date), list colliders in ascending instance id order of their objects, and allocate nothing once
/// their result lists have grown. It composes its parts: `PhysicsRegistry` (registration and sync),
/// `PhysicsQueries` and `TriggerScan`, over Bullet's world (`PhysicsNative`).
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics world of `host`, added on first use.
    static PhysicsWorld& Of(Host& host);

    /// Acceleration of rigid bodies that use gravity.
    glm::vec3 Gravity() const { return registry.Gravity(); }
    void SetGravity(const glm::vec3& value);

    /// Colliders overlapping a sphere, into `outResults` (cleared first); returns their number.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& outResults,
                      LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Include);
    /// Whether any collider overlaps a sphere.
    bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = AllLayers,
                     TriggerQuery triggers = TriggerQuery::Include);
    /// Colliders overlapping a box of half sizes `halfExtents` turned by `rotation`.
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& outResults,
                   const glm::quat& rotation = glm::quat(1, 0, 0, 0), LayerMask mask = AllLayers,
                   TriggerQuery triggers = TriggerQuery::Include);
    bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0), LayerMask mask = AllLayers,
                  TriggerQuery triggers = TriggerQuery::Include);
    /// Colliders overlapping the capsule around the segment `point1`-`point2`.
    int OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                       std::vector<Collider*>& outResults, LayerMask mask = AllLayers,
                       TriggerQuery triggers = TriggerQuery::Include);
    bool CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                      LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Include);
    /// Sweeps the capsule along `direction` up to `maxDistance`; the first collider it runs into goes to
    /// `outHit`, with the exact surface normal of its shape. Colliders the capsule starts deeper than a
    /// millimetre inside are not hits.
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                     const glm::vec3& direction, RaycastHit& outHit,
                     float maxDistance = std::numeric_limits<float>::infinity(), LayerMask mask = AllLayers,
                     TriggerQuery triggers = TriggerQuery::Include);
    /// How the capsule around `point1`-`point2` stands against `collider`, exactly from the collider's
    /// shape. False when the collider is not in this world or the capsule's axis reaches into its core,
    /// where no way out is well defined.
    bool CapsuleSeparation(const glm::vec3& point1, const glm::vec3& point2, float radius,
                           const Collider& collider, Separation& outSeparation);
    /// The first collider along a ray (of unlimited length by default). A ray that starts inside a
    /// collider does not hit it.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& outHit,
                 float maxDistance = std::numeric_limits<float>::infinity(), LayerMask mask = AllLayers,
                 TriggerQuery triggers = TriggerQuery::Include);

    /// Brings Bullet up to date with the scene's transforms; queries do this themselves.
    void SyncTransforms();
    /// Colliders brought up to date by syncs so far (for tests and benchmarks).
    std::uint64_t SyncedColliderCount() const { return registry.SyncedColliderCount(); }

    void FixedStep(float fixedDeltaTime) override;

    // Registration, from the components' enable and disable hooks.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

private:
    friend class Collider;

    // A collider's transform or shape changed: it syncs before the next query or step.
    void MarkDirty(Collider& collider);

    std::unique_ptr<PhysicsNative> native;
    PhysicsRegistry registry;
    PhysicsQueries queries;
    TriggerScan triggers;
};

} // namespace engine
