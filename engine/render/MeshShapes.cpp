/*
 * Builds white meshes around the origin as plain vertex and index lists. The flat-sided shapes go
 * through one helper that appends a quad with four vertices of its own, while the sphere and the
 * grid lay out rows of vertices and join neighbouring rows with two triangles per cell. Triangles
 * wind counter-clockwise seen from the side their normals face.
 */
#include "engine/render/MeshShapes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// The arguments u and v are half-edges: at length 0.5 they give a quad one unit across, half a
// unit out along the normal. Faces share no vertices, because a vertex holds one normal and shared
// corners would blur the edges.
void AddFace(MeshData& mesh, const glm::vec3& normal, const glm::vec3& u, const glm::vec3& v) {
    // Read before the pushes, so a second face gets indices 4 to 7.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 centre = normal * 0.5f;
    const glm::vec3 corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    for (const glm::vec3& corner : corners) {
        mesh.vertices.push_back({corner, normal, glm::vec4(1.0f)});
    }
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh.indices.push_back(first + index);
    }
}

} // namespace

MeshData MeshShapes::Cube() {
    MeshData mesh;
    // u x v points along the normal, so every face winds counter-clockwise seen from outside.
    AddFace(mesh, {1, 0, 0}, {0, 0, -0.5f}, {0, 0.5f, 0});
    AddFace(mesh, {-1, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0});
    AddFace(mesh, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    AddFace(mesh, {0, -1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    AddFace(mesh, {0, 0, 1}, {0.5f, 0, 0}, {0, 0.5f, 0});
    AddFace(mesh, {0, 0, -1}, {-0.5f, 0, 0}, {0, 0.5f, 0});
    return mesh;
}

// Both counts are divisors and must be positive. Each ring repeats its first place as an extra
// last vertex, so cells need no wrap-around: 24 by 16 gives 25 * 17 = 425 vertices.
MeshData MeshShapes::Sphere(int segments, int rings) {
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        for (int segment = 0; segment <= segments; ++segment) {
            const float phi =
                glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
            const glm::vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta),
                                   -std::sin(theta) * std::sin(phi));
            mesh.vertices.push_back({normal * 0.5f, normal, glm::vec4(1.0f)});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            // Vertex b lies one ring below a: with 24 segments, ring 1 and segment 2 give a = 27
            // and b = 52.
            const std::uint32_t a = ring * stride + segment;
            const std::uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

MeshData MeshShapes::Plane() {
    MeshData mesh;
    AddFace(mesh, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    // AddFace sets the quad half a unit up; this brings it back to the origin.
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position.y = 0.0f;
    }
    return mesh;
}

MeshData MeshShapes::Quad() {
    MeshData mesh;
    AddFace(mesh, {0, 0, 1}, {0.5f, 0, 0}, {0, 0.5f, 0});
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position.z = 0.0f;
    }
    return mesh;
}

MeshData MeshShapes::Grid(int quadsX, int quadsZ) {
    MeshData mesh;
    for (int z = 0; z <= quadsZ; ++z) {
        for (int x = 0; x <= quadsX; ++x) {
            // The normal and colour keep their defaults, up and white.
            MeshVertex vertex;
            // Three quads run from x = -1.5 to 1.5.
            vertex.position = {static_cast<float>(x) - static_cast<float>(quadsX) * 0.5f, 0.0f,
                               static_cast<float>(z) - static_cast<float>(quadsZ) * 0.5f};
            mesh.vertices.push_back(vertex);
        }
    }
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (quadsX + 1) + x); };
    for (int z = 0; z < quadsZ; ++z) {
        for (int x = 0; x < quadsX; ++x) {
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    return mesh;
}

// The match is exact and case-sensitive.
std::optional<MeshData> MeshShapes::ForName(std::string_view name) {
    if (name == "#Cube") {
        return Cube();
    }
    if (name == "#Sphere") {
        return Sphere();
    }
    if (name == "#Plane") {
        return Plane();
    }
    if (name == "#Quad") {
        return Quad();
    }
    return std::nullopt;
}

} // namespace engine
