#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Separation.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class PhysicsRegistry;
class PhysicsWorld;
struct PhysicsNative;

/// The queries of one physics world, exact from the colliders' shapes (Bullet's broadphase finds the
/// candidates): overlaps, checks, casts and rays. Each brings the changed colliders up to date first,
/// lists colliders in ascending instance id order of their objects, and allocates nothing once its
/// lists have grown. See `PhysicsWorld` for what each query means.
class PhysicsQueries {
public:
    PhysicsQueries(const PhysicsWorld& owner, PhysicsNative& native, PhysicsRegistry& registry);
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& outResults,
                   const glm::quat& rotation, LayerMask mask, TriggerQuery triggers);
    bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                  LayerMask mask, TriggerQuery triggers);
    int OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                       std::vector<Collider*>& outResults, LayerMask mask, TriggerQuery triggers);
    bool CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius, LayerMask mask,
                      TriggerQuery triggers);
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                     const glm::vec3& direction, RaycastHit& outHit, float maxDistance, LayerMask mask,
                     TriggerQuery triggers);
    bool CapsuleSeparation(const glm::vec3& point1, const glm::vec3& point2, float radius,
                           const Collider& collider, Separation& outSeparation);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& outHit, float maxDistance,
                 LayerMask mask, TriggerQuery triggers);
    /// The colliders whose shapes overlap `collider`'s as it was last synced, itself left out, into
    /// `outResults` (cleared first, in Bullet's order); none when it is not in this world.
    void Touching(const Collider& collider, std::vector<Collider*>& outResults);

private:
    // A cast's start: no hit yet; false for no direction or no distance, else the colliders synced and the
    // direction's unit vector in `outUnit`.
    bool BeginCast(const glm::vec3& direction, float maxDistance, RaycastHit& outHit, glm::vec3& outUnit);
    float RayLength(const glm::vec3& origin, float maxDistance) const;
    // Colliders passing the mask whose broadphase boxes come near the capsule, or the capsule swept by
    // `travel`, into `candidates` in instance id order.
    void FindNear(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& travel,
                  LayerMask mask, TriggerQuery triggers);
    bool Overlaps(const Collider& collider, const glm::vec3& point1, const glm::vec3& point2,
                  float radius) const;
    // Distance the capsule moves along `unit`, up to `length`, before it runs into `collider`.
    bool TimeOfImpact(const Collider& collider, const glm::vec3& point1, const glm::vec3& point2,
                      float radius, const glm::vec3& unit, float length, float& outDistance,
                      Separation& outContact) const;
    static void SortResults(std::vector<Collider*>& ioResults);

    const PhysicsWorld& owner;
    PhysicsNative& native;
    PhysicsRegistry& registry;
    std::vector<Collider*> scratch;
    std::vector<Collider*> startOverlaps;
    std::vector<Collider*> candidates;
};

} // namespace engine
