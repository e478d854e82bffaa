#include "engine/render/MeshSimplifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include <glm/geometric.hpp>
#include <meshoptimizer.h>

namespace engine {

namespace {

constexpr std::size_t PositionStride = sizeof(MeshVertex);
// The fewest indices a piece kept is simplified to: two triangles (a closed piece flattened) still show.
constexpr std::size_t PieceMinIndices = 6;

const float* Positions(const MeshData& mesh) {
    return &mesh.vertices.front().position.x;
}

// A piece of a mesh: triangles joined by corners at the same place (even where normals or colours split the
// vertices), and its middle extent (a sphere's diameter, a tube's thickness).
struct Piece {
    std::vector<std::uint32_t> indices;
    float thickness = 0.0f;
};

std::vector<Piece> Pieces(const MeshData& mesh) {
    std::vector<std::uint32_t> welded(mesh.indices.size());
    meshopt_generateShadowIndexBuffer(welded.data(), mesh.indices.data(), mesh.indices.size(), Positions(mesh),
                                      mesh.vertices.size(), sizeof(glm::vec3), PositionStride);
    std::vector<std::uint32_t> parent(mesh.vertices.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&parent](std::uint32_t v) {
        while (parent[v] != v) {
            v = parent[v] = parent[parent[v]];
        }
        return v;
    };
    for (std::size_t i = 0; i + 2 < welded.size(); i += 3) {
        const std::uint32_t a = root(welded[i]);
        parent[root(welded[i + 1])] = a;
        parent[root(welded[i + 2])] = a;
    }
    std::vector<std::uint32_t> pieceOf(mesh.vertices.size(), std::numeric_limits<std::uint32_t>::max());
    std::vector<Piece> pieces;
    std::vector<glm::vec3> low;
    std::vector<glm::vec3> high;
    for (std::size_t i = 0; i + 2 < welded.size(); i += 3) {
        std::uint32_t& piece = pieceOf[root(welded[i])];
        if (piece == std::numeric_limits<std::uint32_t>::max()) {
            piece = static_cast<std::uint32_t>(pieces.size());
            pieces.emplace_back();
            low.emplace_back(std::numeric_limits<float>::max());
            high.emplace_back(std::numeric_limits<float>::lowest());
        }
        for (std::size_t k = i; k < i + 3; ++k) {
            pieces[piece].indices.push_back(mesh.indices[k]);
            low[piece] = glm::min(low[piece], mesh.vertices[mesh.indices[k]].position);
            high[piece] = glm::max(high[piece], mesh.vertices[mesh.indices[k]].position);
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        glm::vec3 extent = high[i] - low[i];
        std::sort(&extent.x, &extent.x + 3);
        pieces[i].thickness = extent.y;
    }
    return pieces;
}

// One vertex per place and colour, with the mean of the normals met there: creases no longer split the
// surface, so the simplifier may collapse across them (a coarse level is lit per vertex and small on
// screen, where smooth corners look better than facets).
MeshData Welded(const MeshData& mesh) {
    const std::array<meshopt_Stream, 2> streams = {{
        {&mesh.vertices.front().position, sizeof(glm::vec3), sizeof(MeshVertex)},
        {&mesh.vertices.front().color, sizeof(glm::vec4), sizeof(MeshVertex)},
    }};
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    const std::size_t count = meshopt_generateVertexRemapMulti(remap.data(), mesh.indices.data(), mesh.indices.size(),
                                                               mesh.vertices.size(), streams.data(), streams.size());
    MeshData welded;
    welded.vertices.resize(count, MeshVertex{.normal = glm::vec3(0.0f)});
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (remap[i] == std::numeric_limits<std::uint32_t>::max()) {
            continue; // used by no triangle
        }
        MeshVertex& vertex = welded.vertices[remap[i]];
        vertex.position = mesh.vertices[i].position;
        vertex.color = mesh.vertices[i].color;
        vertex.normal += mesh.vertices[i].normal;
    }
    for (MeshVertex& vertex : welded.vertices) {
        const float length = glm::length(vertex.normal);
        vertex.normal = length > 1e-6f ? vertex.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    welded.indices.resize(mesh.indices.size());
    meshopt_remapIndexBuffer(welded.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
    return welded;
}

std::int64_t TrianglesOfModel(const Model& model, const std::vector<MeshData>& meshes) {
    std::int64_t count = 0;
    for (const ModelNode& node : model.nodes) {
        for (const int primitive : node.primitives) {
            count += static_cast<std::int64_t>(meshes[static_cast<std::size_t>(primitive)].indices.size() / 3);
        }
    }
    return count;
}

} // namespace

MeshData MeshSimplifier::Simplify(const MeshData& made, const SimplifyGoal& goal) {
    if (made.vertices.empty() || made.indices.empty()) {
        return made;
    }
    const MeshData mesh = Welded(made);
    // The simplifier's error is relative to the extent of the vertices it is given.
    const float scale = meshopt_simplifyScale(Positions(mesh), mesh.vertices.size(), PositionStride);
    MeshData result;
    std::vector<std::uint32_t> indices;
    for (const Piece& piece : Pieces(mesh)) {
        if (piece.thickness < goal.smallestPiece) {
            continue;
        }
        // A small piece may lose no more than a share of its thickness, so it keeps a few triangles (an
        // eye stays a dot) instead of collapsing to nothing.
        const float error = std::min(goal.error, goal.pieceShare * piece.thickness);
        const std::size_t start = indices.size();
        indices.resize(start + piece.indices.size());
        indices.resize(start + meshopt_simplify(indices.data() + start, piece.indices.data(), piece.indices.size(),
                                                Positions(mesh), mesh.vertices.size(), PositionStride, PieceMinIndices,
                                                scale > 0.0f ? error / scale : 0.0f, 0, nullptr));
    }
    if (indices.empty()) {
        return result;
    }
    // Only the vertices still used, in the order they are drawn.
    meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), mesh.vertices.size());
    result.vertices.resize(mesh.vertices.size());
    result.vertices.resize(meshopt_optimizeVertexFetch(result.vertices.data(), indices.data(), indices.size(),
                                                       mesh.vertices.data(), mesh.vertices.size(),
                                                       sizeof(MeshVertex)));
    result.indices = std::move(indices);
    return result;
}

std::vector<MeshData> MeshSimplifier::SimplifyModel(const Model& model, SimplifyGoal goal,
                                                    std::int64_t maxTriangles) {
    // Enough attempts to take any mesh as far as it goes; big steps while far over the target, small ones
    // near it, so the level lands close to its target without many passes.
    constexpr int Attempts = 25;
    std::vector<MeshData> meshes(model.primitives.size());
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            meshes[i] = Simplify(model.primitives[i].mesh, goal);
        }
        const std::int64_t triangles = TrianglesOfModel(model, meshes);
        if (triangles == 0 && goal.smallestPiece > 0.0f) {
            goal.smallestPiece = 0.0f;
            continue;
        }
        if (triangles <= maxTriangles) {
            break;
        }
        const float growth = std::clamp(
            std::sqrt(static_cast<float>(triangles) / static_cast<float>(std::max<std::int64_t>(maxTriangles, 1))),
            1.1f, 2.0f);
        goal.error *= growth;
        goal.pieceShare *= growth;
    }
    return meshes;
}

} // namespace engine
