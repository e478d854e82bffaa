#include "engine/render/MeshSimplifier.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Which of the six axis directions a normal is closest to.
std::uint64_t Facing(const glm::vec3& normal) {
    const glm::vec3 a = glm::abs(normal);
    if (a.x >= a.y && a.x >= a.z) {
        return normal.x >= 0.0f ? 0 : 1;
    }
    if (a.y >= a.z) {
        return normal.y >= 0.0f ? 2 : 3;
    }
    return normal.z >= 0.0f ? 4 : 5;
}

// A triangle's corners from its smallest index on, keeping the winding: one key for its three rotations.
std::uint64_t TriangleKey(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    while (a > b || a > c) {
        const std::uint32_t first = a;
        a = b;
        b = c;
        c = first;
    }
    return (static_cast<std::uint64_t>(a) << 42) | (static_cast<std::uint64_t>(b) << 21) | c;
}

} // namespace

MeshData MeshSimplifier::Cluster(const MeshData& mesh, float cellSize) {
    if (!(cellSize > 0.0f) || mesh.vertices.empty()) {
        return mesh;
    }
    struct Sum {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f};
        glm::vec4 color{0.0f};
        float weight = 0.0f;
    };
    // Each vertex counts by the area around it, so a patch of fine detail (a highlight, an eye) does not
    // outweigh the large surface it sits on.
    std::vector<float> area(mesh.vertices.size(), 0.0f);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& p0 = mesh.vertices[mesh.indices[i]].position;
        const float triangle =
            0.5f * glm::length(glm::cross(mesh.vertices[mesh.indices[i + 1]].position - p0,
                                          mesh.vertices[mesh.indices[i + 2]].position - p0));
        for (std::size_t k = 0; k < 3; ++k) {
            area[mesh.indices[i + k]] += triangle / 3.0f;
        }
    }
    std::unordered_map<std::uint64_t, std::uint32_t> clusterOf;
    std::vector<Sum> sums;
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& vertex = mesh.vertices[i];
        // 19 bits per axis, offset so negative cells stay positive.
        const auto cell = [cellSize](float value) {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(value / cellSize)) +
                                              (1 << 18)) &
                   0x7FFFFu;
        };
        const std::uint64_t key = cell(vertex.position.x) | (cell(vertex.position.y) << 19) |
                                  (cell(vertex.position.z) << 38) | (Facing(vertex.normal) << 57);
        const auto [found, added] = clusterOf.try_emplace(key, static_cast<std::uint32_t>(sums.size()));
        if (added) {
            sums.emplace_back();
        }
        Sum& sum = sums[found->second];
        // A floor keeps vertices of zero-area triangles in play.
        const float weight = area[i] + 1e-9f;
        sum.position += vertex.position * weight;
        sum.normal += vertex.normal * weight;
        sum.color += vertex.color * weight;
        sum.weight += weight;
        remap[i] = found->second;
    }
    MeshData result;
    std::unordered_set<std::uint64_t> drawn;
    result.vertices.reserve(sums.size());
    for (const Sum& sum : sums) {
        const float length = glm::length(sum.normal);
        result.vertices.push_back({sum.position / sum.weight,
                                   length > 0.0f ? sum.normal / length : glm::vec3(0.0f, 1.0f, 0.0f),
                                   sum.color / sum.weight});
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = remap[mesh.indices[i]];
        const std::uint32_t b = remap[mesh.indices[i + 1]];
        const std::uint32_t c = remap[mesh.indices[i + 2]];
        if (a == b || b == c || a == c) {
            continue;
        }
        // A triangle that turned over when its corners moved would show its back: drop it.
        const glm::vec3 before =
            glm::cross(mesh.vertices[mesh.indices[i + 1]].position - mesh.vertices[mesh.indices[i]].position,
                       mesh.vertices[mesh.indices[i + 2]].position - mesh.vertices[mesh.indices[i]].position);
        const glm::vec3 after = glm::cross(result.vertices[b].position - result.vertices[a].position,
                                           result.vertices[c].position - result.vertices[a].position);
        if (glm::dot(before, after) <= 0.0f) {
            continue;
        }
        // Several triangles of a patch often collapse onto the same corners: draw that triangle once.
        if (!drawn.insert(TriangleKey(a, b, c)).second) {
            continue;
        }
        result.indices.insert(result.indices.end(), {a, b, c});
    }
    return result;
}

} // namespace engine
