#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec4.hpp>

namespace engine {

/// Which of the mesh programs' ways a material is drawn.
enum class ShaderKind { Lit, Unlit, Transparent };

/// A mesh material as the mesh programs take it, read from `Materials/<name>.json`.
struct MeshMaterial {
    std::string name;
    ShaderKind kind = ShaderKind::Lit;
    glm::vec4 color{1.0f};
    float specular = 0.25f;
    float shininess = 32.0f;
    float rim = 0.0f;
    /// Lit per vertex at every level of detail (light that varies little across a face, or none).
    bool vertexLighting = false;
};

/// The mesh materials by name, each read on first use. A material that is missing or unreadable is
/// logged once and drawn with the plain lit values; "" is the plain lit material.
class MaterialCache {
public:
    /// The material of that name; stays valid as long as the cache.
    const MeshMaterial& Find(std::string_view name);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_map<std::string, std::unique_ptr<MeshMaterial>, NameHash, std::equal_to<>> materials;
};

} // namespace engine
