#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::gl {

class ComputeBuffer;

/// True when the current context runs compute shaders (OpenGL 4.3, or the compute extension).
bool ComputeSupported();

/// Gives each shader storage block of a linked program its own binding point (its block index), so
/// buffers can be bound to blocks by name.
void AssignStorageBlockBindings(unsigned program);
/// The binding point of the storage block `blockName` in `program`, or -1 when it has none.
int StorageBlockBinding(unsigned program, const char* blockName);

/// A GLSL 4.30 compute shader of one or more kernels. The source has no `#version` line; each kernel is
/// declared as `#pragma kernel Name` and written as `void Name()`. Each kernel is its own program, compiled
/// with `KERNEL_Name` defined, so a kernel declares its thread-group size under `#ifdef KERNEL_Name`.
class ComputeShader {
public:
    /// Compiles every kernel; throws `ShaderError` naming the shader, the kernel and the line.
    ComputeShader(std::string name, std::string_view source);
    ~ComputeShader();
    ComputeShader(const ComputeShader&) = delete;
    ComputeShader& operator=(const ComputeShader&) = delete;

    const std::string& Name() const { return name; }
    /// The index of the kernel `kernelName`; throws `ArgumentError` when there is none.
    int FindKernel(std::string_view kernelName) const;
    bool HasKernel(std::string_view kernelName) const;
    /// The kernel's thread-group size, as its source declares it.
    glm::uvec3 ThreadGroupSize(int kernel) const;

    /// Binds `buffer` to the storage block `blockName` of a kernel (and, for an append buffer, its
    /// counter to the block `blockName` + "Counter"). A block the kernel lacks is ignored.
    void SetBuffer(int kernel, const char* blockName, const ComputeBuffer& buffer);
    /// Sets a uniform on every kernel that has it.
    void SetInt(const char* uniformName, int value);
    void SetFloat(const char* uniformName, float value);
    void SetVector(const char* uniformName, const glm::vec4& value);
    void SetMatrix(const char* uniformName, const glm::mat4& value);

    /// Program of a kernel (for `Device::Dispatch`).
    unsigned Program(int kernel) const;

private:
    friend class Device;
    struct Kernel {
        std::string name;
        unsigned program = 0;
        glm::uvec3 groupSize{1u};
        /// (binding point, buffer) pairs bound at each dispatch.
        std::vector<std::pair<int, unsigned>> bindings;
        std::unordered_map<std::string, int> locations;
    };
    int Location(Kernel& kernel, const char* uniformName);
    void Bind(Kernel& kernel, int binding, unsigned buffer);

    std::string name;
    std::vector<Kernel> kernels;
};

} // namespace engine::gl
