#include "engine/render/MeshSimplifier.h"
#include "engine/render/MeshShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include <glm/geometric.hpp>

namespace engine {
namespace {

TEST(MeshSimplifier, ClusteringKeepsTheShapeWithFewerTriangles) {
    const MeshData sphere = MeshShapes::Sphere(48, 32);
    const MeshData coarse = MeshSimplifier::Cluster(sphere, 0.125f);
    EXPECT_LT(coarse.indices.size() * 4, sphere.indices.size());
    EXPECT_GT(coarse.indices.size(), 3u * 40u) << "still a round thing";
    glm::vec3 min, max;
    coarse.Bounds(min, max);
    EXPECT_NEAR(max.x - min.x, 1.0f, 0.15f);
    EXPECT_NEAR(max.y - min.y, 1.0f, 0.15f);
    for (const std::uint32_t index : coarse.indices) {
        ASSERT_LT(index, coarse.vertices.size());
    }
    for (const MeshVertex& vertex : coarse.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    // Triangles that collapsed onto the same corners, wound the same way, are drawn once.
    std::set<std::array<std::uint32_t, 3>> corners;
    for (std::size_t i = 0; i < coarse.indices.size(); i += 3) {
        std::array<std::uint32_t, 3> triangle = {coarse.indices[i], coarse.indices[i + 1],
                                                 coarse.indices[i + 2]};
        std::rotate(triangle.begin(), std::min_element(triangle.begin(), triangle.end()), triangle.end());
        EXPECT_TRUE(corners.insert(triangle).second) << "triangle " << i / 3 << " repeats an earlier one";
    }
}

TEST(MeshSimplifier, ThinSheetKeepsBothSides) {
    // Two faces of a flattened cube lie within one cell; they face apart, so neither is merged away.
    MeshData slab = MeshShapes::Cube();
    for (MeshVertex& vertex : slab.vertices) {
        vertex.position.y *= 0.01f;
    }
    const MeshData coarse = MeshSimplifier::Cluster(slab, 0.25f);
    int up = 0;
    int down = 0;
    for (const MeshVertex& vertex : coarse.vertices) {
        up += vertex.normal.y > 0.9f ? 1 : 0;
        down += vertex.normal.y < -0.9f ? 1 : 0;
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
}

} // namespace
} // namespace engine
