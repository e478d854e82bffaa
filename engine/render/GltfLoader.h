#pragma once

#include "engine/render/Model.h"

#include <filesystem>

namespace engine {

/// Reads glTF 2.0 files (binary `.glb` or text `.gltf`) into models: the default scene's node tree,
/// triangle primitives (positions, normals, COLOR_0 or the material's base colour), the material names,
/// and node-transform animations.
class GltfLoader {
public:
    /// Throws `IoError` when the file cannot be read and `FormatError` when it is not usable glTF.
    static Model Load(const std::filesystem::path& path);
};

} // namespace engine
