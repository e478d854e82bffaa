#pragma once

#include "engine/render/Model.h"

#include <cstdint>
#include <vector>

namespace engine {

/// How far a coarser level of detail may stray from the mesh as made, in the model's units.
struct SimplifyGoal {
    /// How far the surface may move.
    float error = 0.0f;
    /// Pieces (triangles joined by shared corners) whose middle extent is below this are left out: an
    /// eye's glint, a thin string, a row of beads.
    float smallestPiece = 0.0f;
    /// The most a piece may lose, as a share of its middle extent: small pieces keep their shape longer
    /// (at 0.35 a ball may become a small pyramid). Every piece kept keeps at least two triangles.
    float pieceShare = 0.35f;
};

/// Coarser versions of meshes for objects that are small on screen, by edge collapse (meshoptimizer). The
/// vertices kept are vertices of the mesh as made, normals and colours included; seams where normals or
/// colours change keep their shape.
class MeshSimplifier {
public:
    /// The mesh with the small pieces left out and as few triangles as `goal.error` allows.
    static MeshData Simplify(const MeshData& mesh, const SimplifyGoal& goal);

    /// Every primitive of `model` for `goal`. When one full draw of the model would still cost more than
    /// `maxTriangles`, the error allowed (and the share a piece may lose) grows until it fits, or the
    /// simplifier can go no further. Never
    /// leaves the model empty: if every piece is small, none is left out.
    static std::vector<MeshData> SimplifyModel(const Model& model, SimplifyGoal goal, std::int64_t maxTriangles);
};

} // namespace engine
