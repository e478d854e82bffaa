#pragma once

#include "engine/assets/Asset.h"

#include <memory>
#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace engine {

/// A material as shipped: a JSON record `{"shader", "color": [r, g, b, a], "texture", ...}`.
/// The renderer turns it into draw state; other keys stay available as properties.
class MaterialAsset : public Asset {
public:
    MaterialAsset(std::string name, nlohmann::json properties);

    /// Shader name; "Lit" when not given.
    const std::string& Shader() const { return shader; }
    /// Base colour; opaque white when not given.
    const glm::vec4& Color() const { return color; }
    /// Resource path of the main texture, or empty.
    const std::string& Texture() const { return texture; }
    /// The whole record.
    const nlohmann::json& Properties() const { return properties; }

    /// The material at `path` (a JSON file), or none. A malformed record throws `FormatError`.
    static std::shared_ptr<MaterialAsset> LoadAsset(const std::string& path);

private:
    nlohmann::json properties;
    std::string shader = "Lit";
    glm::vec4 color{1.0f};
    std::string texture;
};

} // namespace engine
