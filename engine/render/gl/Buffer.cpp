#include "engine/render/gl/Buffer.h"

#include "engine/core/Errors.h"

#include <algorithm>

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

GLenum Target(BufferKind kind) {
    switch (kind) {
    case BufferKind::Vertex:
        return GL_ARRAY_BUFFER;
    case BufferKind::Index:
        return GL_ELEMENT_ARRAY_BUFFER;
    case BufferKind::Uniform:
        return GL_UNIFORM_BUFFER;
    }
    // Reached only by a value outside the enumerators.
    return GL_ARRAY_BUFFER;
}

GLenum Usage(BufferUsage usage) {
    switch (usage) {
    case BufferUsage::Static:
        return GL_STATIC_DRAW;
    case BufferUsage::Dynamic:
        return GL_DYNAMIC_DRAW;
    case BufferUsage::Stream:
        return GL_STREAM_DRAW;
    }
    return GL_STATIC_DRAW;
}

} // namespace

Buffer::Buffer(BufferKind kind, BufferUsage usage) : kind(kind), usage(usage) {
    glGenBuffers(1, &id);
#ifdef __EMSCRIPTEN__
    // WebGL types a buffer by the first target it is bound to, and an index buffer first bound for an
    // upload would be refused as one: it is bound as one here, outside any vertex layout.
    if (kind == BufferKind::Index) {
        GLint layout = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &layout);
        glBindVertexArray(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id);
        glBindVertexArray(static_cast<GLuint>(layout));
    }
#endif
}

Buffer::~Buffer() {
    glDeleteBuffers(1, &id);
}

void Buffer::Bind() const {
    glBindBuffer(Target(kind), id);
}

void Buffer::Upload(const void* data, std::size_t bytes) {
    // Index buffers are bound through a vertex layout; binding one here would rebind the layout's.
    const GLenum target = kind == BufferKind::Index ? GL_COPY_WRITE_BUFFER : Target(kind);
    glBindBuffer(target, id);
    if (bytes > capacity) {
        // Static buffers get exactly what they need, while others grow by at least half to avoid
        // resizing at each small increase: with a capacity of 100, an upload of 110 bytes
        // allocates 150.
        capacity = usage == BufferUsage::Static ? bytes : std::max(bytes, capacity + capacity / 2);
    }
    // Fresh storage each time: the driver hands the old one to draws still in flight.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, Usage(usage));
    if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    size = bytes;
}

void Buffer::Update(std::size_t offset, const void* data, std::size_t bytes) {
    // The limit is the allocated capacity, not the last upload's size, and Size() stays unchanged
    // by an update.
    if (offset + bytes > capacity) {
        throw ArgumentOutOfRangeError("The update runs past the end of the buffer.", "bytes");
    }
    // Goes through the copy target for the same reason as in Upload: the bound vertex layout must
    // keep its own index buffer.
    const GLenum target = kind == BufferKind::Index ? GL_COPY_WRITE_BUFFER : Target(kind);
    glBindBuffer(target, id);
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

} // namespace engine::gl
