#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Physics queries on the current host's world (see `PhysicsWorld`), for game code.
class Physics {
public:
    /// The current host's physics world, added on first use.
    static PhysicsWorld& World();

    static glm::vec3 Gravity() { return World().Gravity(); }
    static void SetGravity(const glm::vec3& value) { World().SetGravity(value); }

    /// Colliders overlapping a sphere, into `outResults` (cleared first); returns their number.
    static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& outResults,
                             LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Include) {
        return World().OverlapSphere(center, radius, outResults, mask, triggers);
    }
    /// Whether any collider overlaps a sphere.
    static bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = AllLayers,
                            TriggerQuery triggers = TriggerQuery::Include) {
        return World().CheckSphere(center, radius, mask, triggers);
    }
    /// Colliders overlapping a turned box.
    static int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                          std::vector<Collider*>& outResults,
                          const glm::quat& rotation = glm::quat(1, 0, 0, 0), LayerMask mask = AllLayers,
                          TriggerQuery triggers = TriggerQuery::Include) {
        return World().OverlapBox(center, halfExtents, outResults, rotation, mask, triggers);
    }
    /// Whether any collider overlaps a turned box.
    static bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& rotation = glm::quat(1, 0, 0, 0), LayerMask mask = AllLayers,
                         TriggerQuery triggers = TriggerQuery::Include) {
        return World().CheckBox(center, halfExtents, rotation, mask, triggers);
    }
    /// Colliders overlapping a capsule.
    static int OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                              std::vector<Collider*>& outResults, LayerMask mask = AllLayers,
                              TriggerQuery triggers = TriggerQuery::Include) {
        return World().OverlapCapsule(point1, point2, radius, outResults, mask, triggers);
    }
    /// Whether any collider overlaps a capsule.
    static bool CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                             LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Include) {
        return World().CheckCapsule(point1, point2, radius, mask, triggers);
    }
    /// Sweeps a capsule; the first collider it runs into goes to `outHit`.
    static bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                            const glm::vec3& direction, RaycastHit& outHit,
                            float maxDistance = std::numeric_limits<float>::infinity(),
                            LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Include) {
        return World().CapsuleCast(point1, point2, radius, direction, outHit, maxDistance, mask, triggers);
    }
    /// How a capsule stands against one collider: the gap and the way out, exact.
    static bool CapsuleSeparation(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                  const Collider& collider, Separation& outSeparation) {
        return World().CapsuleSeparation(point1, point2, radius, collider, outSeparation);
    }
    /// The first collider along a ray.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& outHit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = AllLayers, TriggerQuery triggers = TriggerQuery::Include) {
        return World().Raycast(origin, direction, outHit, maxDistance, mask, triggers);
    }
};

} // namespace engine
