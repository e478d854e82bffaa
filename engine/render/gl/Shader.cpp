#include "engine/render/gl/Shader.h"

#include <regex>
#include <sstream>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

GLuint Compile(const std::string& shaderName, GLenum kind, std::string_view source) {
    const char* stage = kind == GL_VERTEX_SHADER ? "vertex" : "fragment";
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw ShaderError(DescribeShaderLog(shaderName, stage, log));
    }
    return shader;
}

} // namespace

std::string InfoLog(unsigned object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    log.resize(std::char_traits<char>::length(log.c_str()));
    return log;
}

std::string DescribeShaderLog(std::string_view shaderName, std::string_view stage, std::string_view log) {
    // Mesa writes "0:12(5): error: ...", NVIDIA "0(12) : error C1008: ...", AMD "ERROR: 0:12: ...".
    static const std::regex located(
        R"(^\s*(?:ERROR:\s*|WARNING:\s*)?\d+[:(](\d+)\)?(?:\(\d+\))?\s*:?\s*(.*)$)");
    std::ostringstream out;
    std::istringstream lines{std::string(log)};
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        if (any) {
            out << '\n';
        }
        any = true;
        out << "shader " << shaderName << ", " << stage << " stage";
        std::smatch match;
        if (std::regex_match(line, match, located)) {
            out << ", line " << match[1].str() << ": " << match[2].str();
        } else {
            out << ": " << line;
        }
    }
    if (!any) {
        out << "shader " << shaderName << ", " << stage << " stage: failed without a message";
    }
    return out.str();
}

Shader::Shader(std::string shaderName, std::string_view vertexSource, std::string_view fragmentSource)
    : name(std::move(shaderName)) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw ShaderError(DescribeShaderLog(name, "link", log));
    }
}

Shader::~Shader() {
    glDeleteProgram(program);
}

int Shader::Uniform(const char* uniformName) const {
    auto found = locations.find(std::string_view(uniformName));
    if (found == locations.end()) {
        found = locations.emplace(uniformName, glGetUniformLocation(program, uniformName)).first;
    }
    return found->second;
}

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
    glUniformMatrix4fv(Uniform(uniformName), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine::gl
