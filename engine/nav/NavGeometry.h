#pragma once

#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Scene;

/// What a navigation mesh is built from: triangles, which become ground where they are flat enough
/// (unless marked as obstacle), and solid obstacle boxes, which block everything from their bottom to
/// their top (so no ground survives inside or under them).
struct NavGeometry {
    struct Obstacle {
        glm::vec3 center;
        glm::vec3 halfExtents;
        glm::quat rotation;
    };

    std::vector<float> vertices;        ///< x, y, z per vertex
    std::vector<int> triangles;         ///< three vertex indices per triangle
    std::vector<std::uint8_t> walkable; ///< per triangle: 1 ground, 0 obstacle
    std::vector<Obstacle> obstacles;

    std::size_t TriangleCount() const { return walkable.size(); }

    /// Adds a turned box: its six faces as ground, or a solid obstacle.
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
