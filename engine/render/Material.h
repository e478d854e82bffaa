#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

namespace gl {
class ComputeBuffer;
}

/// A material drawn by a shader shipped as `assets/<shader>.vert` and `<shader>.frag` (GLSL 4.30 without
/// the `#version` line), for procedural draws (`Renderer::DrawProcedural`). Properties are the shader's
/// uniforms of the same name; each enabled keyword is a `#define` of the compiled variant; buffers are
/// bound to the storage blocks of their name.
class Material {
public:
    Material(std::string name, std::string shader);

    /// `Materials/<name>.json`: `{"shader": "Shaders/Pyramid", "color": [r, g, b, a], "keywords": [...],
    /// "<uniform>": number or [x, y, z(, w)], ...}`; "color" is the uniform `_Color`. Null when there is no
    /// such file; a malformed one throws `FormatError`.
    static std::unique_ptr<Material> Load(const std::string& name);

    const std::string& Name() const { return name; }
    /// Resource path of the shader, without the stage's extension.
    const std::string& Shader() const { return shader; }

    void SetFloat(std::string_view property, float value);
    /// The value set, or `fallback`.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetVector(std::string_view property, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view property, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    void SetColor(std::string_view property, const glm::vec4& value) { SetVector(property, value); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// Enabled keywords, sorted.
    const std::vector<std::string>& Keywords() const { return keywords; }

    /// Binds `buffer` (kept alive by the caller while it draws) to the storage block `block`.
    void SetBuffer(std::string_view block, const gl::ComputeBuffer* buffer);

    const std::vector<std::pair<std::string, float>>& Floats() const { return floats; }
    const std::vector<std::pair<std::string, glm::vec4>>& Vectors() const { return vectors; }
    const std::vector<std::pair<std::string, const gl::ComputeBuffer*>>& Buffers() const { return buffers; }
    /// Changes whenever the keywords do (a new variant), unique across materials.
    std::uint64_t VariantStamp() const { return variantStamp; }

private:
    std::string name;
    std::string shader;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, glm::vec4>> vectors;
    std::vector<std::pair<std::string, const gl::ComputeBuffer*>> buffers;
    std::vector<std::string> keywords;
    std::uint64_t variantStamp;
};

} // namespace engine
