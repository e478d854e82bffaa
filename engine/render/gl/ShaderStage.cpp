/*
 * Compiles GLSL stages, links them into programs and turns a driver's refusal into a ShaderError.
 * Compiling and linking fail along the same path: read the status, fetch the log with InfoLog
 * while the GL object still exists, delete the object, then throw the text that DescribeShaderLog
 * makes of the log. A GL context has to be current for all of it except the log rewriting, which
 * is plain text work.
 */
#include "engine/render/gl/ShaderStage.h"

#include "engine/render/gl/Context.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

GLenum GlStage(StageKind kind) {
    switch (kind) {
    case StageKind::Vertex:
        return GL_VERTEX_SHADER;
    case StageKind::Fragment:
        return GL_FRAGMENT_SHADER;
    case StageKind::Compute:
        return GL_COMPUTE_SHADER;
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return GL_VERTEX_SHADER;
}

} // namespace

ShaderStage::ShaderStage(std::string_view shaderName, StageKind kind, std::string_view label,
                         std::initializer_list<std::string_view> sources)
    : id(glCreateShader(GlStage(kind))) {
    std::vector<const char*> texts;
    std::vector<GLint> lengths;
    // A stage without a version line is in the GLSL both desktop GL and ES accept; the context picks it.
    if (kind != StageKind::Compute && (sources.size() == 0 || !sources.begin()->starts_with("#version"))) {
        // The prelude goes in as a string of its own ahead of the sources, so nothing has to be
        // copied together. It comes first because GLSL wants the version line before any other
        // code.
        texts.push_back(ShaderPrelude());
        lengths.push_back(static_cast<GLint>(std::string_view(texts.back()).size()));
    }
    for (const std::string_view source : sources) {
        texts.push_back(source.data());
        // A string_view need not end in a null character, so GL gets explicit lengths instead of
        // looking for one.
        lengths.push_back(static_cast<GLint>(source.size()));
    }
    glShaderSource(id, static_cast<GLsizei>(texts.size()), texts.data(), lengths.data());
    glCompileShader(id);
    GLint ok = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(id, false);
        // A constructor that throws never runs its destructor, so the shader object is deleted
        // here, after its log was read.
        glDeleteShader(id);
        throw ShaderError(DescribeShaderLog(shaderName, label, log));
    }
}

ShaderStage::~ShaderStage() {
    glDeleteShader(id);
}

unsigned LinkProgram(std::string_view shaderName, std::string_view label,
                     std::initializer_list<const ShaderStage*> stages) {
    const GLuint program = glCreateProgram();
    for (const ShaderStage* stage : stages) {
        // GL only flags a deleted shader while a program still has it attached, so the caller may
        // destroy its stages once this function returns.
        glAttachShader(program, stage->Id());
    }
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw ShaderError(DescribeShaderLog(shaderName, label, log));
    }
    return program;
}

std::string InfoLog(unsigned object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one character, so that the buffer is valid even when the driver reports a length of
    // 0.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    // GL counts the terminating null in the length; cutting at the first null drops it, and turns
    // an empty log into an empty string.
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
        // The separator goes before each message but the first, so the text has no trailing line
        // break.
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

} // namespace engine::gl
