/*
 * Flattens a node hierarchy into one mesh by posing the model at rest and copying each primitive
 * once per node that draws it.
 */
#include "engine/render/ModelMesh.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

MeshData MergedMesh(const Model& model) {
    std::vector<glm::mat4> pose;
    model.Pose(nullptr, 0.0f, pose);
    MeshData merged;
    for (std::size_t node = 0; node < model.nodes.size(); ++node) {
        const glm::mat4& matrix = pose[node];
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
        for (int primitive : model.nodes[node].primitives) {
            const MeshData& mesh = model.primitives[static_cast<std::size_t>(primitive)].mesh;
            // A primitive's indices count from its own first vertex, so they shift by the vertices
            // merged before it.
            const auto base = static_cast<std::uint32_t>(merged.vertices.size());
            for (MeshVertex vertex : mesh.vertices) {
                vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
                vertex.normal = glm::normalize(normalMatrix * vertex.normal);
                merged.vertices.push_back(vertex);
            }
            for (std::uint32_t index : mesh.indices) {
                merged.indices.push_back(base + index);
            }
        }
    }
    return merged;
}

} // namespace engine
