/*
 * Turns a scene's colliders into input for a navigation mesh build. FromScene filters the
 * colliders and passes each one on as a box. AddBox then either splits a ground box into triangles
 * through AddTriangle or stores an obstacle box whole. Results are only appended, so calls can be
 * mixed in any order on one geometry.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

#include <array>

namespace engine {

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool isWalkable) {
    // Taken before the append, since it is the index the first new vertex will get: 9 floats
    // stored give base 3 and indices 3, 4, 5. Vertices are not shared, so a ground box adds 36 of
    // them and 12 triangles.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const glm::vec3& v : {a, b, c}) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                         bool isWalkable) {
    if (!isWalkable) {
        obstacles.push_back({center, halfExtents, rotation});
        return;
    }
    std::array<glm::vec3, 8> corner;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the x, y and z side, so corner 5 is (+x, -y, +z).
        // Faces relies on this numbering.
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corner[static_cast<std::size_t>(i)] = center + rotation * (sign * halfExtents);
    }
    // Counter-clockwise seen from outside, so the top faces point up.
    static constexpr std::array<std::array<int, 4>, 6> Faces{{
        {0, 4, 6, 2}, // -x
        {1, 3, 7, 5}, // +x
        {0, 1, 5, 4}, // -y
        {2, 6, 7, 3}, // +y
        {0, 2, 3, 1}, // -z
        {4, 5, 7, 6}, // +z
    }};
    for (const auto& f : Faces) {
        const auto at = [&](int k) {
            return corner[static_cast<std::size_t>(f[static_cast<std::size_t>(k)])];
        };
        AddTriangle(at(0), at(1), at(2), isWalkable);
        AddTriangle(at(0), at(2), at(3), isWalkable);
    }
}

NavGeometry NavGeometry::FromScene(const Scene& scene, LayerMask walkableLayers, LayerMask obstacleLayers) {
    NavGeometry geometry;
    for (const Collider* collider : scene.FindObjectsOfType<Collider>()) {
        if (collider->IsTrigger() || !collider->IsActiveAndEnabled()) {
            continue;
        }
        const LayerMask bit = LayerBit(collider->GetSceneObject().Layer());
        // Ground wins when a layer is in both masks.
        const bool ground = (walkableLayers & bit) != 0;
        if (!ground && (obstacleLayers & bit) == 0) {
            continue;
        }
        const Transform& transform = collider->GetTransform();
        if (dynamic_cast<const BoxCollider*>(collider) != nullptr) {
            const ColliderShape shape = collider->WorldShape(transform.LossyScale());
            geometry.AddBox(collider->WorldCenter(), shape.size, transform.Rotation(), ground);
        } else {
            const Bounds bounds = collider->WorldBounds();
            geometry.AddBox(bounds.center, bounds.extents, glm::quat(1, 0, 0, 0), ground);
        }
    }
    return geometry;
}

} // namespace engine
