/*
 * Builds up the vertex and index arrays of a triangle mesh. Vertices go in first, since a triangle
 * refers to them by index and uses their positions and normals to choose its winding. Whole meshes
 * are merged by Append, which Transformed reuses on an empty mesh.
 */
#include "tools/modelgen/Mesh.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace modelgen {

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color) {
    positions.push_back(position);
    // A zero-length normal has no direction to scale, so it becomes straight up (+y) instead of
    // dividing by zero.
    const float length = glm::length(normal);
    normals.push_back(length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f));
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 faceNormal = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The cross product is twice the triangle's area as a vector, so this drops doubled areas
    // below 1e-8.
    if (glm::dot(faceNormal, faceNormal) < 1e-16f) {
        return;
    }
    if (glm::dot(faceNormal, normals[a] + normals[b] + normals[c]) < 0.0f) {
        std::swap(b, c);
    }
    indices.insert(indices.end(), {a, b, c});
}

// `other` must be a different mesh, because the vertex loop rereads its size while this one grows.
void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        colors.push_back(other.colors[i]);
    }
    // A negative determinant means the transform turns triangles inside out; swapping b and c
    // turns them back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = base + other.indices[i];
        const std::uint32_t b = base + other.indices[i + 1];
        const std::uint32_t c = base + other.indices[i + 2];
        indices.insert(indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
}

Mesh& Mesh::Paint(const glm::vec4& color) {
    for (glm::vec4& each : colors) {
        each = color;
    }
    return *this;
}

Mesh Mesh::Transformed(const glm::mat4& transform) const {
    Mesh moved;
    moved.Append(*this, transform);
    return moved;
}

} // namespace modelgen
