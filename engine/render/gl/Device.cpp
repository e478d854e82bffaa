/*
 * Filters state changes through cached copies of what GL last received, issues the draws and
 * counts both. A setter compares its argument with the cache and returns early on a match, so GL
 * state changed elsewhere must be put back or followed by `InvalidateState`. `GpuTimer` is
 * separate: it rotates through a small ring of queries so that a result can be collected frames
 * after it was measured.
 */
#include "engine/render/gl/Device.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/Shader.h"
#include "engine/render/gl/Texture.h"
#include "engine/render/gl/VertexLayout.h"

#include <string>

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

GLenum GlPrimitive(Primitive primitive) {
    switch (primitive) {
    case Primitive::Triangles:
        return GL_TRIANGLES;
    case Primitive::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case Primitive::Lines:
        return GL_LINES;
    }
    return GL_TRIANGLES;
}

// Counts triangles for the statistics. A list of 36 vertices gives 12. In a strip each vertex
// after the first two adds one, so 4 give 2, and the guard keeps a single vertex from counting as
// -1.
std::int64_t Triangles(Primitive primitive, int count) {
    switch (primitive) {
    case Primitive::Triangles:
        return count / 3;
    case Primitive::TriangleStrip:
        return count > 2 ? count - 2 : 0;
    case Primitive::Lines:
        return 0;
    }
    return 0;
}

const char* ErrorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}

} // namespace

Device::Device() {
    // Desktop OpenGL 3.3, or OpenGL ES 3.0 (a browser's WebGL 2).
    const int needed = epoxy_is_desktop_gl() != 0 ? 33 : 30;
    // This check comes before any other use of the device, and `Description` needs only the
    // context, not the members.
    if (epoxy_gl_version() < needed) {
        throw NotSupportedError("OpenGL 3.3 or OpenGL ES 3.0 is needed; this context offers " +
                                Description());
    }
    InvalidateState();
}

void Device::InvalidateState() {
    // The marker is `~0u` rather than 0 because 0 is a real id: the window's framebuffer. With the
    // markers in place the next call of each setter reaches GL.
    program = layout = framebuffer = ~0u;
    for (unsigned& texture : textures) {
        texture = ~0u;
    }
    activeUnit = blend = depth = cull = -1;
    // Claiming that the scissor is on makes the call below really issue `glDisable`; with `false`
    // it would be skipped and a scissor left on by other code would stay.
    scissor = true;
    SetScissor(0, 0, -1, -1);
}

void Device::BindTarget(const Framebuffer* target, int width, int height) {
    const unsigned id = target != nullptr ? target->Id() : 0u;
    if (id != framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, id);
        framebuffer = id;
        ++stats.stateChanges;
    }
    // The viewport is set even when the framebuffer is unchanged, because the window can change
    // size while its id stays 0.
    glViewport(0, 0, target != nullptr ? target->Width() : width,
               target != nullptr ? target->Height() : height);
}

// With `clearDepth` the depth mode stays at `ReadWrite` afterwards, so a caller that wants another
// mode sets it after the clear. `glClear` also obeys the scissor, so only the clipped rectangle is
// cleared while one is on.
void Device::Clear(const glm::vec4* clearColor, bool clearDepth) {
    GLbitfield mask = 0;
    if (clearColor != nullptr) {
        glClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        // Depth writes must be on for the clear to reach the depth buffer.
        SetDepth(DepthMode::ReadWrite);
        glClearDepth(1.0);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0) {
        glClear(mask);
    }
}

void Device::UseShader(const Shader& shader) {
    if (shader.Id() != program) {
        glUseProgram(shader.Id());
        program = shader.Id();
        ++stats.stateChanges;
    }
}

void Device::UseLayout(const VertexLayout& vertexLayout) {
    if (vertexLayout.Id() != layout) {
        glBindVertexArray(vertexLayout.Id());
        layout = vertexLayout.Id();
        ++stats.stateChanges;
    }
}

void Device::BindTexture(int unit, const Texture& texture) {
    if (unit < 0 || unit >= 8) {
        throw ArgumentOutOfRangeError("Texture units run from 0 to 7.", "unit");
    }
    // Tested before the active unit is touched, so a repeated bind costs no GL call at all.
    if (textures[unit] == texture.Id()) {
        return;
    }
    // `glBindTexture` acts on the active unit, so the unit is switched first, and only when it
    // differs.
    if (activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    textures[unit] = texture.Id();
    ++stats.stateChanges;
}

void Device::SetBlend(BlendMode mode) {
    const int value = static_cast<int>(mode);
    if (value == blend) {
        return;
    }
    blend = value;
    ++stats.stateChanges;
    switch (mode) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up: source alpha 0.5 over a target
        // alpha of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Using the colour factors for alpha would give
        // 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Colour is added, weighted by source alpha; the target's alpha is left as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

void Device::SetDepth(DepthMode mode) {
    const int value = static_cast<int>(mode);
    if (value == depth) {
        return;
    }
    depth = value;
    ++stats.stateChanges;
    if (mode == DepthMode::Off) {
        glDisable(GL_DEPTH_TEST);
        // Turning the test off already stops depth writes, but setting the mask too keeps GL in
        // step with the mode.
        glDepthMask(GL_FALSE);
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a second pass over the same geometry draw at equal depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(mode == DepthMode::ReadWrite ? GL_TRUE : GL_FALSE);
}

void Device::SetCull(CullMode mode) {
    const int value = static_cast<int>(mode);
    if (value == cull) {
        return;
    }
    cull = value;
    ++stats.stateChanges;
    if (mode == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
        glFrontFace(GL_CCW);
    }
}

void Device::SetScissor(int x, int y, int width, int height) {
    // A negative width means off. A width of 0 keeps the test on and clips everything away.
    if (width < 0) {
        if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        return;
    }
    if (!scissor) {
        glEnable(GL_SCISSOR_TEST);
        scissor = true;
    }
    // The rectangle is not cached, so it is sent on each call, and scissor changes are not counted
    // in `stateChanges`.
    glScissor(x, y, width, height);
}

void Device::DrawIndexed(Primitive primitive, int indexCount, IndexType indexType, std::size_t indexOffset,
                         int instances) {
    if (indexCount <= 0 || instances <= 0) {
        return;
    }
    const GLenum type = indexType == IndexType::UnsignedShort ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // The pointer argument carries a byte offset into the index buffer of the bound layout: to
    // start at the seventh 16-bit index, pass 12. The shader, layout and target must be set before
    // this call.
    glDrawElementsInstanced(GlPrimitive(primitive), indexCount, type,
                            reinterpret_cast<const void*>(indexOffset), instances);
    ++stats.drawCalls;
    stats.triangles += Triangles(primitive, indexCount) * instances;
}

void Device::Draw(Primitive primitive, int firstVertex, int vertexCount, int instances) {
    if (vertexCount <= 0 || instances <= 0) {
        return;
    }
    glDrawArraysInstanced(GlPrimitive(primitive), firstVertex, vertexCount, instances);
    ++stats.drawCalls;
    // One instance's triangles times the instances: a strip of 4 vertices drawn 100 times adds
    // 200.
    stats.triangles += Triangles(primitive, vertexCount) * instances;
}

void Device::Finish() {
    glFinish();
}

std::string Device::Description() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version != nullptr ? version : "?") + ", " +
           (renderer != nullptr ? renderer : "?");
}

bool Device::CheckErrors(const char* where) {
    bool clean = true;
    // A lost context keeps reporting; a bounded loop never hangs on it.
    for (int i = 0; i < 16; ++i) {
        // Each call returns one recorded error and clears it, so several calls may be needed
        // before `GL_NO_ERROR`.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        clean = false;
        Log::Error(std::string(ErrorName(error)) + " " + where);
    }
    return clean;
}

GpuTimer::GpuTimer() {
    glGenQueries(Depth, queries);
}

GpuTimer::~GpuTimer() {
    glDeleteQueries(Depth, queries);
}

// Starts a measurement that `End` must close before the next `Begin`, since GL allows one
// elapsed-time query at a time.
void GpuTimer::Begin() {
    // Collect what has finished, oldest first, without waiting.
    for (int i = 1; i <= Depth; ++i) {
        const int slot = (next + i) % Depth;
        if (!pending[slot]) {
            continue;
        }
        GLint available = 0;
        // Availability is asked first because fetching `GL_QUERY_RESULT` from an unfinished query
        // blocks until the GPU gets there.
        glGetQueryObjectiv(queries[slot], GL_QUERY_RESULT_AVAILABLE, &available);
        if (available == 0) {
            continue;
        }
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries[slot], GL_QUERY_RESULT, &nanoseconds);
        // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
        lastMilliseconds = static_cast<double>(nanoseconds) / 1.0e6;
        pending[slot] = false;
    }
    if (pending[next]) {
        // Still running after Depth frames: a query in flight cannot restart, so this one waits.
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries[next], GL_QUERY_RESULT, &nanoseconds);
        lastMilliseconds = static_cast<double>(nanoseconds) / 1.0e6;
        pending[next] = false;
    }
    glBeginQuery(GL_TIME_ELAPSED, queries[next]);
}

void GpuTimer::End() {
    glEndQuery(GL_TIME_ELAPSED);
    // Marked pending only once the query has ended, as an unfinished one has no result to fetch.
    // The ring then moves on, from slot 3 back to 0.
    pending[next] = true;
    next = (next + 1) % Depth;
}

} // namespace engine::gl
