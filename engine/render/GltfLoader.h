#pragma once

#include "engine/render/Model.h"

#include <filesystem>
#include <string>

namespace engine {

/// Reads glTF 2.0 files (binary `.glb` or text `.gltf`) into models: the default scene's node tree,
/// triangle primitives (positions, normals, COLOR_0 or the material's base colour), the material names,
/// and node-transform animations.
class GltfLoader {
public:
    /// Throws `IoError` when the file cannot be read (missing, not a regular file, too large) and
    /// `FormatError`, naming the file, when it is not usable glTF.
    static Model Load(const std::filesystem::path& path);
    /// Reads a model from the bytes of a `.glb` file, named `name` (in errors too); throws `FormatError`
    /// when they are not usable glTF.
    static Model FromGlb(const std::string& bytes, const std::string& name);
};

} // namespace engine
