#pragma once

#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Scene;

/// Triangles a navigation mesh is built from. Walkable triangles become ground where they are flat
/// enough; obstacle triangles only block (an agent never stands on an obstacle).
struct NavGeometry {
    std::vector<float> vertices;        ///< x, y, z per vertex
    std::vector<int> triangles;         ///< three vertex indices per triangle
    std::vector<std::uint8_t> walkable; ///< per triangle: 1 ground, 0 obstacle

    std::size_t TriangleCount() const { return walkable.size(); }

    /// Adds the six faces of a turned box.
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                bool isWalkable);
    /// Adds one triangle.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool isWalkable);

    /// The solid colliders of `scene` (triggers left out) on `walkableLayers` as ground and on
    /// `obstacleLayers` as obstacles. Boxes keep their shape; spheres and capsules count as their world
    /// bounding box.
    static NavGeometry FromScene(const Scene& scene, LayerMask walkableLayers, LayerMask obstacleLayers);
};

} // namespace engine
