#pragma once

#include <cstddef>

namespace engine::gl {

enum class BufferKind { Vertex, Index, Uniform };
/// How often the contents change: once, now and then, or every frame.
enum class BufferUsage { Static, Dynamic, Stream };

/// A GPU buffer of vertices, indices or uniforms.
class Buffer {
public:
    Buffer(BufferKind kind, BufferUsage usage);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    /// Replaces the contents. Storage grows when needed and is otherwise reused (orphaned first, so a
    /// frame's upload never waits for the previous frame's draws).
    void Upload(const void* data, std::size_t bytes);
    /// Writes into the existing storage at `offset`; the range must fit.
    void Update(std::size_t offset, const void* data, std::size_t bytes);

    BufferKind Kind() const { return kind; }
    /// Bytes of the last upload.
    std::size_t Size() const { return size; }
    unsigned Id() const { return id; }
    /// Binds it to its target (index buffers bind through a vertex layout).
    void Bind() const;

private:
    BufferKind kind;
    BufferUsage usage;
    unsigned id = 0;
    std::size_t size = 0;
    std::size_t capacity = 0;
};

} // namespace engine::gl
