#pragma once

#include "engine/render/Model.h"

namespace engine {

/// Every primitive of `model` in its rest pose, in model space, as one mesh (normals turned with their
/// nodes). For effects that work on a whole model's triangles.
MeshData MergedMesh(const Model& model);

} // namespace engine
