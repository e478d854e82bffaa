#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace modelgen {

/// An indexed triangle list with a normal and a linear RGBA colour per vertex.
class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    /// Adds a vertex and returns its index; `normal` is normalised.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color);
    /// Adds a triangle wound counter-clockwise about its vertices' normals; a degenerate one is dropped.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Appends `other` moved by `transform` (normals by its inverse transpose; mirrors keep their winding).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    /// Sets every vertex to `color`.
    Mesh& Paint(const glm::vec4& color);
    /// A copy moved by `transform`.
    Mesh Transformed(const glm::mat4& transform) const;

    bool Empty() const { return indices.empty(); }
    std::size_t VertexCount() const { return positions.size(); }
};

} // namespace modelgen
