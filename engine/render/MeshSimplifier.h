#pragma once

#include "engine/render/Model.h"

namespace engine {

/// Coarser versions of meshes for objects that are small on screen.
class MeshSimplifier {
public:
    /// Merges the vertices that share a cube of `cellSize` and face the same way (one of six axis
    /// directions), averaging position, normal and colour, and drops the triangles that collapse.
    /// Thin parts keep both sides; parts smaller than a cell shrink to a few triangles.
    static MeshData Cluster(const MeshData& mesh, float cellSize);
};

} // namespace engine
