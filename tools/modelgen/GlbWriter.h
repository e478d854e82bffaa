#pragma once

#include "tools/modelgen/Model.h"

#include <filesystem>
#include <string>

namespace modelgen {

/// Writes models as glTF 2.0 binary files (see assets/Models/README.md for the layout).
class GlbWriter {
public:
    /// The `.glb` bytes of `model`; the same model always gives the same bytes.
    static std::string ToGlb(const Model& model);
    /// Writes `model` to `path`; returns false (file untouched) when the file already holds those bytes.
    /// Throws `std::runtime_error` when the file cannot be written.
    static bool Save(const Model& model, const std::filesystem::path& path);
};

} // namespace modelgen
