#pragma once

#include "engine/core/Errors.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::gl {

/// A shader that failed to compile or link; the message names the shader, the stage and the line.
class ShaderError : public Error {
public:
    using Error::Error;
};

enum class StageKind { Vertex, Fragment, Compute };

/// One compiled stage of a GLSL program, every program's way of compiling one: the GL shader object,
/// deleted with it (a program keeps what it linked).
class ShaderStage {
public:
    /// Compiles `sources`, joined in order, as a stage of `kind`; throws `ShaderError` with the driver's
    /// messages, one line each, as "shader <shaderName>, <label> stage, line 12: error: ...".
    ShaderStage(std::string_view shaderName, StageKind kind, std::string_view label,
                std::initializer_list<std::string_view> sources);
    ~ShaderStage();
    ShaderStage(const ShaderStage&) = delete;
    ShaderStage& operator=(const ShaderStage&) = delete;

    unsigned Id() const { return id; }

private:
    unsigned id = 0;
};

/// Links `stages` into a new program; throws `ShaderError` as "shader <shaderName>, <label> stage: ..."
/// when the driver refuses.
unsigned LinkProgram(std::string_view shaderName, std::string_view label,
                     std::initializer_list<const ShaderStage*> stages);

/// The driver's log of a shader (or, with `isProgram`, of a program).
std::string InfoLog(unsigned object, bool isProgram);

/// Rewrites a driver's compile log so each message names the shader, the stage and the source line.
std::string DescribeShaderLog(std::string_view shaderName, std::string_view stage, std::string_view log);

} // namespace engine::gl
