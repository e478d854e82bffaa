/*
 * Simplifies generated spheres and shipped models, then measures what is left: triangle counts,
 * bounds, vertices and separate small pieces. Simplify works on one mesh and may return it empty,
 * while SimplifyModel handles all primitives of a model against a shared triangle target and must
 * keep something. The helpers build meshes of several pieces and count the triangles around a
 * point.
 */
#include "engine/assets/Assets.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/LodBudget.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/MeshSimplifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// `mesh` moved by `offset`, scaled by `scale` and painted `color`, appended to `into`.
void Append(MeshData& into, const MeshData& mesh, const glm::vec3& offset, float scale, const glm::vec4& color) {
    // Taken before any vertex is added, since the new indices have to be shifted past the vertices
    // already there.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    // Copies each vertex, so the source mesh stays as it was. Normals need no change, because
    // moving and even scaling keep their direction.
    for (MeshVertex vertex : mesh.vertices) {
        vertex.position = vertex.position * scale + offset;
        vertex.color = color;
        into.vertices.push_back(vertex);
    }
    for (const std::uint32_t index : mesh.indices) {
        into.indices.push_back(base + index);
    }
}

std::size_t TrianglesNear(const MeshData& mesh, const glm::vec3& center, float radius) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // Looks only at the first corner of each triangle, which is enough when the pieces lie
        // clearly apart.
        count += glm::distance(mesh.vertices[mesh.indices[i]].position, center) < radius ? 1 : 0;
    }
    return count;
}

TEST(MeshSimplifier, KeepsTheShapeAndTheVerticesAsMadeWithFewerTriangles) {
    MeshData ball;
    Append(ball, MeshShapes::Sphere(48, 32), glm::vec3(0.0f), 1.0f, {0.9f, 0.2f, 0.3f, 1.0f});
    const MeshData coarse = MeshSimplifier::Simplify(ball, {.error = 0.02f});
    // Less than an eighth of the triangles may remain, yet more than 20.
    EXPECT_LT(coarse.indices.size() * 8, ball.indices.size());
    EXPECT_GT(coarse.indices.size(), 3u * 20u) << "still a round thing";
    glm::vec3 min, max;
    coarse.Bounds(min, max);
    for (int axis = 0; axis < 3; ++axis) {
        // The sphere is 1 across, so each axis may lose at most 0.08.
        EXPECT_NEAR(max[axis] - min[axis], 1.0f, 0.08f) << "axis " << axis;
    }
    for (const std::uint32_t index : coarse.indices) {
        ASSERT_LT(index, coarse.vertices.size());
    }
    for (const MeshVertex& vertex : coarse.vertices) {
        // A vertex still at radius 0.5 was taken over from the input; one averaged from its
        // neighbours would lie inside the sphere.
        EXPECT_NEAR(glm::length(vertex.position), 0.5f, 1e-3f) << "a vertex of the sphere, not a new one";
        // A dot product above 0.95 keeps each normal within about 18 degrees of the true
        // direction.
        EXPECT_GT(glm::dot(vertex.normal, glm::normalize(vertex.position)), 0.95f);
        EXPECT_EQ(vertex.color, glm::vec4(0.9f, 0.2f, 0.3f, 1.0f));
    }
}

TEST(MeshSimplifier, LeavesSmallPiecesOutAndNeverLetsAKeptOneVanish) {
    // A body and an eye just in front of it, in one mesh.
    MeshData mesh;
    Append(mesh, MeshShapes::Sphere(32, 20), glm::vec3(0.0f), 1.0f, glm::vec4(1.0f));
    // The eye has radius 0.04, so it spans z 0.52 to 0.60 and leaves a gap of 0.02 to the body. A
    // search radius of 0.05 takes in the whole eye but not the body, whose nearest point is 0.06
    // away.
    const glm::vec3 eye(0.0f, 0.0f, 0.56f);
    Append(mesh, MeshShapes::Sphere(16, 10), eye, 0.08f, {0.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_GT(TrianglesNear(mesh, eye, 0.05f), 100u);

    // An error far beyond the eye's size: the eye still keeps a few triangles.
    const MeshData kept = MeshSimplifier::Simplify(mesh, {.error = 0.2f});
    const std::size_t eyeTriangles = TrianglesNear(kept, eye, 0.05f);
    EXPECT_GE(eyeTriangles, 2u);
    EXPECT_LE(eyeTriangles, 12u);

    // Thinner than the smallest piece: left out, the body stays.
    const MeshData without = MeshSimplifier::Simplify(mesh, {.error = 0.01f, .smallestPiece = 0.1f});
    EXPECT_EQ(TrianglesNear(without, eye, 0.05f), 0u);
    EXPECT_GT(without.indices.size(), 3u * 50u);
    // Every piece small: the whole mesh is left out.
    EXPECT_TRUE(MeshSimplifier::Simplify(mesh, {.error = 0.01f, .smallestPiece = 2.0f}).indices.empty());
}

TEST(MeshSimplifier, AModelOfOnlySmallPiecesIsNeverLeftEmpty) {
    const Model model = Model::FromMesh("Pebble", MeshShapes::Sphere(16, 10));
    const std::vector<MeshData> meshes =
        MeshSimplifier::SimplifyModel(model, {.error = 0.05f, .smallestPiece = 5.0f}, 1000);
    ASSERT_EQ(meshes.size(), 1u);
    // Simplify alone may return nothing when every piece is too small, but a model has to stay
    // visible: at least two triangles, or 6 indices.
    EXPECT_GE(meshes[0].indices.size(), 6u);
}

// Every level of the models crowds are made of: within its triangle target, never empty, and the box of
// the model (rest pose) kept within a few per cent of its size.
TEST(MeshSimplifier, EveryLevelOfTheCrowdModelsStaysWithinItsTargetAndKeepsTheirBounds) {
    for (const char* name : {"BalloonRound", "BalloonDog", "BalloonUnicorn", "BalloonSquid", "BalloonPoppy",
                             "BalloonCrab", "Hero"}) {
        const std::optional<std::filesystem::path> file = Assets::Resolve(std::string("Models/") + name + ".glb");
        ASSERT_TRUE(file.has_value()) << name;
        Model model = GltfLoader::Load(*file);
        glm::vec3 min, max;
        model.Bounds(min, max);
        const glm::vec3 extent = max - min;
        // The longest side of the box turns the goals' relative lengths into model units. The
        // share of pieces and the triangle limit are not lengths and stay unscaled.
        const float size = std::max({extent.x, extent.y, extent.z});
        std::int64_t finer = model.TriangleCount();
        // Level 0 is the full model, so the goals are used from level 1 on. Each level is made
        // from the full model, not from the level before it, so errors don't add up.
        for (int lod = 1; lod < LodCount; ++lod) {
            const LodGoal& goal = LodGoals[static_cast<std::size_t>(lod)];
            // A copy keeps the nodes and materials, so that counting and bounds work as they do
            // for the original once the meshes are swapped in.
            Model level = model;
            const std::vector<MeshData> meshes = MeshSimplifier::SimplifyModel(
                model, {goal.error * size, goal.smallestPiece * size, goal.pieceShare}, goal.maxTriangles);
            // The loop below pairs meshes with primitives by index and relies on equal counts.
            ASSERT_EQ(meshes.size(), model.primitives.size());
            for (std::size_t i = 0; i < meshes.size(); ++i) {
                level.primitives[i].mesh = meshes[i];
            }
            const std::int64_t triangles = level.TriangleCount();
            EXPECT_LE(triangles, goal.maxTriangles) << name << " level " << lod;
            EXPECT_LT(triangles, finer) << name << " level " << lod << " is coarser than the one before";
            EXPECT_GT(triangles, 16) << name << " level " << lod;
            glm::vec3 levelMin, levelMax;
            level.Bounds(levelMin, levelMax);
            for (int axis = 0; axis < 3; ++axis) {
                // A model 2 units long may shift by up to 0.12 on each side of its box.
                EXPECT_NEAR(levelMin[axis], min[axis], 0.06f * size) << name << " level " << lod;
                EXPECT_NEAR(levelMax[axis], max[axis], 0.06f * size) << name << " level " << lod;
            }
            // The next level must have fewer triangles than this one, not just fewer than the full
            // model.
            finer = triangles;
        }
    }
}

} // namespace
} // namespace engine
