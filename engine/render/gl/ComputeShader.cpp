/*
 * Builds one GL program for each kernel that a compute source declares, and keeps for each the
 * buffers and uniform locations set on it. The constructor finds the kernel names, links the
 * programs and numbers their storage blocks; the setters rely on that numbering. Buffers are
 * recorded for one kernel at a time, while uniform values go to every kernel that has the name.
 * All of this needs a current GL context, the destructor included.
 */
#include "engine/render/gl/ComputeShader.h"

#include "engine/core/Errors.h"
#include "engine/render/gl/ComputeBuffer.h"
#include "engine/render/gl/ShaderStage.h"

#include <regex>
#include <sstream>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

// The kernel names of `#pragma kernel Name` lines, in order.
std::vector<std::string> KernelNames(std::string_view source) {
    static const std::regex pragma(R"(^[ \t]*#[ \t]*pragma[ \t]+kernel[ \t]+(\w+))");
    std::vector<std::string> names;
    std::istringstream lines{std::string(source)};
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, pragma)) {
            names.push_back(match[1].str());
        }
    }
    return names;
}

// For a kernel named Blur the header holds "#define KERNEL_Blur 1" and "#define Blur main", so the
// source can test which kernel is being built, and the other kernels' functions stay ordinary
// ones. The header brings the #version line, which has to come first in GLSL.
GLuint Link(const std::string& shaderName, const std::string& kernel, std::string_view source) {
    // The kernel's function becomes the program's entry point; the #line keeps messages on the file's lines.
    const std::string header =
        "#version 430 core\n#define KERNEL_" + kernel + " 1\n#define " + kernel + " main\n#line 1\n";
    const ShaderStage stage(shaderName, StageKind::Compute, "kernel " + kernel, {header, source});
    return LinkProgram(shaderName, "kernel " + kernel + " link", {&stage});
}

} // namespace

// The version is ten times the major number plus the minor, so 43 is OpenGL 4.3, where compute
// shaders became core.
bool ComputeSupported() {
    return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_compute_shader");
}

// Gives block i binding point i, replacing any binding written in the source. Blocks of one
// program thus never share a point.
void AssignStorageBlockBindings(unsigned program) {
    GLint blocks = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        glShaderStorageBlockBinding(program, static_cast<GLuint>(i), static_cast<GLuint>(i));
    }
}

// The index serves as the binding only because AssignStorageBlockBindings made the two equal; a
// program that has not been through it would get wrong answers. -1 means the program has no active
// block of that name.
int StorageBlockBinding(unsigned program, const char* blockName) {
    const GLuint index = glGetProgramResourceIndex(program, GL_SHADER_STORAGE_BLOCK, blockName);
    return index == GL_INVALID_INDEX ? -1 : static_cast<int>(index);
}

ComputeShader::ComputeShader(std::string shaderName, std::string_view source) : name(std::move(shaderName)) {
    const std::vector<std::string> names = KernelNames(source);
    if (names.empty()) {
        throw ShaderError("shader " + name + " declares no kernel (#pragma kernel Name)");
    }
    try {
        for (const std::string& kernelName : names) {
            Kernel kernel;
            kernel.name = kernelName;
            kernel.program = Link(name, kernelName, source);
            // The kernel joins the list before the queries below, so the handler finds its program
            // if a later kernel fails to link.
            kernels.push_back(std::move(kernel));
            Kernel& added = kernels.back();
            GLint size[3] = {1, 1, 1};
            glGetProgramiv(added.program, GL_COMPUTE_WORK_GROUP_SIZE, size);
            added.groupSize = glm::uvec3(size[0], size[1], size[2]);
            AssignStorageBlockBindings(added.program);
        }
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the programs linked so far
        // are deleted here.
        for (const Kernel& kernel : kernels) {
            glDeleteProgram(kernel.program);
        }
        throw;
    }
}

ComputeShader::~ComputeShader() {
    for (const Kernel& kernel : kernels) {
        glDeleteProgram(kernel.program);
    }
}

bool ComputeShader::HasKernel(std::string_view kernelName) const {
    for (const Kernel& kernel : kernels) {
        if (kernel.name == kernelName) {
            return true;
        }
    }
    return false;
}

int ComputeShader::FindKernel(std::string_view kernelName) const {
    for (std::size_t i = 0; i < kernels.size(); ++i) {
        if (kernels[i].name == kernelName) {
            return static_cast<int>(i);
        }
    }
    throw ArgumentError("The compute shader " + name + " has no kernel " + std::string(kernelName) + ".",
                        "name");
}

// With local sizes 8, 8, 1 this gives (8,8,1), so covering 100 items in x takes 13 groups. An
// index out of range throws, a negative one too, since the cast makes it huge.
glm::uvec3 ComputeShader::ThreadGroupSize(int kernel) const {
    return kernels.at(static_cast<std::size_t>(kernel)).groupSize;
}

unsigned ComputeShader::Program(int kernel) const {
    return kernels.at(static_cast<std::size_t>(kernel)).program;
}

// Keeps one entry per binding point: setting a block again replaces its buffer instead of adding a
// second.
void ComputeShader::Bind(Kernel& kernel, int binding, unsigned buffer) {
    for (auto& [point, bound] : kernel.bindings) {
        if (point == binding) {
            bound = buffer;
            return;
        }
    }
    kernel.bindings.emplace_back(binding, buffer);
}

// A block the kernel lacks is skipped silently, as the linker may drop unused ones. Only GL ids
// are recorded, so the kernel does not keep the buffer alive.
void ComputeShader::SetBuffer(int kernelIndex, const char* blockName, const ComputeBuffer& buffer) {
    Kernel& kernel = kernels.at(static_cast<std::size_t>(kernelIndex));
    if (const int binding = StorageBlockBinding(kernel.program, blockName); binding >= 0) {
        Bind(kernel, binding, buffer.Id());
    }
    if (buffer.CounterId() != 0) {
        // An append buffer set as "Items" also fills the block "ItemsCounter", if the kernel has
        // it.
        const std::string counterBlock = std::string(blockName) + "Counter";
        if (const int binding = StorageBlockBinding(kernel.program, counterBlock.c_str()); binding >= 0) {
            Bind(kernel, binding, buffer.CounterId());
        }
    }
}

// Remembers -1 as well, so a uniform the kernel lacks costs one driver query, not one per call.
int ComputeShader::Location(Kernel& kernel, const char* uniformName) {
    auto found = kernel.locations.find(uniformName);
    if (found == kernel.locations.end()) {
        found =
            kernel.locations.emplace(uniformName, glGetUniformLocation(kernel.program, uniformName)).first;
    }
    return found->second;
}

// Each kernel is a program with uniform values of its own, so the value is written to all that use
// it. glProgramUniform does this without changing the program in use.
void ComputeShader::SetInt(const char* uniformName, int value) {
    for (Kernel& kernel : kernels) {
        if (const int location = Location(kernel, uniformName); location >= 0) {
            glProgramUniform1i(kernel.program, location, value);
        }
    }
}

void ComputeShader::SetFloat(const char* uniformName, float value) {
    for (Kernel& kernel : kernels) {
        if (const int location = Location(kernel, uniformName); location >= 0) {
            glProgramUniform1f(kernel.program, location, value);
        }
    }
}

void ComputeShader::SetVector(const char* uniformName, const glm::vec4& value) {
    for (Kernel& kernel : kernels) {
        if (const int location = Location(kernel, uniformName); location >= 0) {
            glProgramUniform4fv(kernel.program, location, 1, glm::value_ptr(value));
        }
    }
}

void ComputeShader::SetMatrix(const char* uniformName, const glm::mat4& value) {
    for (Kernel& kernel : kernels) {
        if (const int location = Location(kernel, uniformName); location >= 0) {
            // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
            glProgramUniformMatrix4fv(kernel.program, location, 1, GL_FALSE, glm::value_ptr(value));
        }
    }
}

} // namespace engine::gl
