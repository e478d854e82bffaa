/*
 * Tests the generated meshes by their geometry instead of by lists of vertices. One helper adds up
 * a signed volume, and the other demands unit normals and a winding that agrees with them. The
 * first test runs both over a table of closed shapes and compares with the volume of the ideal
 * solid where the table gives one. The other tests look at the normals of a sphere and a flat
 * ring, and at the conversion of hex colours to linear values.
 */
#include "tools/modelgen/Shapes.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using modelgen::Mesh;

// Signed volume enclosed by the triangles: positive when they face outwards.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
        // Each triangle spans a tetrahedron with the origin, of signed volume a · (b × c) / 6. For
        // a closed mesh the parts outside it cancel, so the sum does not depend on where the mesh
        // sits.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// Every triangle faces the way its vertex normals point, and every normal is of unit length.
void ExpectConsistent(const Mesh& mesh, const std::string& name) {
    // A failed ASSERT returns from this helper only, so the calling loop still goes on to the
    // volume check and the next shape.
    ASSERT_FALSE(mesh.Empty()) << name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    for (const glm::vec3& n : mesh.normals) {
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t];
        const std::uint32_t b = mesh.indices[t + 1];
        const std::uint32_t c = mesh.indices[t + 2];
        const glm::vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // Strictly above zero also rejects triangles without area, whose cross product is zero.
        ASSERT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.0f)
            << name << ": triangle " << t / 3 << " is wound against its normals";
    }
}

} // namespace

TEST(Shapes, ClosedShapesFaceOutwardsAndEncloseTheirVolume) {
    constexpr float Pi = std::numbers::pi_v<float>;
    const glm::vec4 white(1.0f);
    struct Case {
        std::string name;
        std::function<Mesh()> build;
        float volume; // expected, or 0 to check only that it is positive
    };
    // The capsule's 1.0 is its full height: a cylinder 1.0 - 2 * 0.2 = 0.6 long plus two half
    // spheres of radius 0.2.
    const std::vector<Case> cases = {
        {"sphere", [&] { return modelgen::Sphere(0.5f, white, 48, 32); }, 4.0f / 3.0f * Pi * 0.125f},
        {"capsule", [&] { return modelgen::Capsule(0.2f, 1.0f, white, 48); },
         Pi * 0.04f * 0.6f + 4.0f / 3.0f * Pi * 0.008f},
        {"cylinder", [&] { return modelgen::Cylinder(0.3f, 0.5f, white, 64); }, Pi * 0.09f * 0.5f},
        {"cone", [&] { return modelgen::Cone(0.3f, 0.6f, white, 64); }, Pi * 0.09f * 0.6f / 3.0f},
        {"torus", [&] { return modelgen::Torus(0.5f, 0.1f, white, 64, 32); }, 2.0f * Pi * Pi * 0.5f * 0.01f},
        {"box",
         [&] {
             return modelgen::Box({1.0f, 2.0f, 3.0f}, white);
         },
         6.0f},
        {"twist segment", [&] { return modelgen::TwistSegment(0.5f, 0.1f, white); }, 0.0f},
        {"star", [&] { return modelgen::Star(5, 0.3f, 0.12f, 0.05f, white); }, 0.0f},
        {"blade",
         [&] {
             return modelgen::Blade({{0.0f, 0.05f, 0.01f}, {0.2f, 0.05f, 0.01f}, {0.3f, 0.0f, 0.0f}}, white);
         },
         0.0f},
        {"mirrored sphere",
         [&] {
             // The -1 scale mirrors the sphere, which would turn it inside out if the winding were
             // not reversed along with it.
             return modelgen::Sphere(0.5f, white, 48, 32)
                 .Transformed(modelgen::Trs({1, 2, 3}, {10, 20, 30}, {-1, 1, 1}));
         },
         4.0f / 3.0f * Pi * 0.125f},
    };
    for (const Case& c : cases) {
        const Mesh mesh = c.build();
        ExpectConsistent(mesh, c.name);
        const float volume = SignedVolume(mesh);
        if (c.volume > 0.0f) {
            // Flat facets only approximate a curved surface, so 2% is allowed; for the box that
            // means 6 ± 0.12.
            EXPECT_NEAR(volume, c.volume, c.volume * 0.02f) << c.name;
        } else {
            EXPECT_GT(volume, 0.0f) << c.name << " is inside out";
        }
    }
}

TEST(Shapes, SmoothSurfacesHaveRadialNormalsAndFlatOnesFaceUp) {
    const Mesh sphere = modelgen::Sphere(0.5f, glm::vec4(1.0f));
    for (std::size_t i = 0; i < sphere.positions.size(); ++i) {
        // The sphere is centred on the origin, so its normalised position is the expected normal;
        // 0.999 allows about 2.6 degrees.
        EXPECT_GT(glm::dot(sphere.normals[i], glm::normalize(sphere.positions[i])), 0.999f) << "vertex " << i;
    }
    const Mesh ring = modelgen::Annulus(0.2f, 0.3f, glm::vec4(1.0f));
    ExpectConsistent(ring, "annulus");
    for (const glm::vec3& n : ring.normals) {
        EXPECT_GT(n.y, 0.999f);
    }
}

TEST(Shapes, SrgbColoursBecomeLinear) {
    EXPECT_EQ(modelgen::Srgb(0xFFFFFF), glm::vec4(1.0f));
    EXPECT_EQ(modelgen::Srgb(0x000000, 0.5f), glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    // 0x80 is 128 / 255 = 0.502, and ((0.502 + 0.055) / 1.055) ^ 2.4 gives 0.2158.
    EXPECT_NEAR(modelgen::Srgb(0x808080).r, 0.2158f, 1e-4f);
}
