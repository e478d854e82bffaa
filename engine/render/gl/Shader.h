#pragma once

#include "engine/render/gl/ShaderStage.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::gl {

/// A linked GLSL program of a vertex and a fragment stage. Uniform locations are looked up once.
class Shader {
public:
    /// Compiles and links; throws `ShaderError` with the driver's messages, one line each, as
    /// "shader Lit, fragment stage, line 12: error: ...".
    Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name; }
    unsigned Id() const { return program; }

    /// Location of a uniform (-1 when the program has none of that name: setting it does nothing).
    int Uniform(const char* uniformName) const;
    /// Set a uniform of the program; it must be in use (see `Device::UseShader`).
    void Set(const char* uniformName, int value) const;
    void Set(const char* uniformName, float value) const;
    void Set(const char* uniformName, const glm::vec2& value) const;
    void Set(const char* uniformName, const glm::vec3& value) const;
    void Set(const char* uniformName, const glm::vec4& value) const;
    void Set(const char* uniformName, const glm::mat4& value) const;

private:
    std::string name;
    unsigned program = 0;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations;
};

} // namespace engine::gl
