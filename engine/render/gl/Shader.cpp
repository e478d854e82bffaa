/*
 * Compiles a vertex and a fragment stage, links them into a program it owns, and sets uniforms by
 * name through a cache of locations. `Set` writes to the program in use, so `Device::UseShader`
 * has to come first.
 */
#include "engine/render/gl/Shader.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

Shader::Shader(std::string shaderName, std::string_view vertexSource, std::string_view fragmentSource)
    : name(std::move(shaderName)) {
    const ShaderStage vertex(name, StageKind::Vertex, "vertex", {vertexSource});
    const ShaderStage fragment(name, StageKind::Fragment, "fragment", {fragmentSource});
    program = LinkProgram(name, "link", {&vertex, &fragment});
}

Shader::~Shader() {
    glDeleteProgram(program);
}

int Shader::Uniform(const char* uniformName) const {
    auto found = locations.find(std::string_view(uniformName));
    if (found == locations.end()) {
        // A name the program lacks is cached as -1, which `glUniform` calls silently ignore, so
        // setting an unused uniform is harmless.
        found = locations.emplace(uniformName, glGetUniformLocation(program, uniformName)).first;
    }
    return found->second;
}

// The argument's type picks the overload: 1 lands here, 1.0f in the next one, and GL rejects an
// integer for a float uniform.
void Shader::Set(const char* uniformName, int value) const {
    glUniform1i(Uniform(uniformName), value);
}
void Shader::Set(const char* uniformName, float value) const {
    glUniform1f(Uniform(uniformName), value);
}
void Shader::Set(const char* uniformName, const glm::vec2& value) const {
    glUniform2fv(Uniform(uniformName), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniformName, const glm::vec3& value) const {
    glUniform3fv(Uniform(uniformName), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniformName, const glm::vec4& value) const {
    glUniform4fv(Uniform(uniformName), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniformName, const glm::mat4& value) const {
    // No transpose, as glm and GLSL both store matrices by column.
    glUniformMatrix4fv(Uniform(uniformName), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine::gl
