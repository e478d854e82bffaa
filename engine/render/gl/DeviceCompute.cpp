// The compute side of the device: dispatches, storage bindings and indirect draws.
#include "engine/render/gl/ComputeBuffer.h"
#include "engine/render/gl/ComputeShader.h"
#include "engine/render/gl/Device.h"

#include <epoxy/gl.h>

namespace engine::gl {

void Device::Dispatch(const ComputeShader& shader, int kernelIndex, unsigned x, unsigned y, unsigned z) {
    const ComputeShader::Kernel& kernel = shader.kernels.at(static_cast<std::size_t>(kernelIndex));
    if (kernel.program != program) {
        glUseProgram(kernel.program);
        program = kernel.program;
        ++stats.stateChanges;
    }
    for (const auto& [binding, buffer] : kernel.bindings) {
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(binding), buffer);
    }
    if (x > 0 && y > 0 && z > 0) {
        glDispatchCompute(x, y, z);
    }
    // Later kernels read what this one wrote; draws read it as vertices and as indirect arguments.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_COMMAND_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT |
                    GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT);
}

void Device::BindStorage(int binding, const ComputeBuffer& buffer) {
    if (binding >= 0) {
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(binding), buffer.Id());
    }
}

void Device::DrawIndirect(Primitive primitive, const ComputeBuffer& arguments, std::size_t offset) {
    GLenum mode = GL_TRIANGLES;
    if (primitive == Primitive::TriangleStrip) {
        mode = GL_TRIANGLE_STRIP;
    } else if (primitive == Primitive::Lines) {
        mode = GL_LINES;
    }
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments.Id());
    glDrawArraysIndirect(mode, reinterpret_cast<const void*>(offset));
    // The triangle count stays on the GPU: reading it back would stall.
    ++stats.drawCalls;
}

} // namespace engine::gl
