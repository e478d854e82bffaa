#pragma once

#include <cstddef>

namespace engine::gl {

class Buffer;

enum class AttributeType { Float, UnsignedByte, UnsignedShort, UnsignedInt };

/// One vertex attribute read from a buffer.
struct VertexAttribute {
    unsigned location = 0;
    /// 1 to 4 components.
    int components = 3;
    AttributeType type = AttributeType::Float;
    /// Integer types read as 0..1 when set.
    bool normalized = false;
    /// Bytes from one vertex (or instance) to the next.
    int stride = 0;
    std::size_t offset = 0;
    /// 0: per vertex; 1: per instance.
    unsigned divisor = 0;
};

/// Which buffers feed which attributes, and the index buffer (a vertex array object).
class VertexLayout {
public:
    VertexLayout();
    ~VertexLayout();
    VertexLayout(const VertexLayout&) = delete;
    VertexLayout& operator=(const VertexLayout&) = delete;

    /// Reads `attribute` from `buffer`; a `mat4` takes four attributes at consecutive locations.
    void SetAttribute(const Buffer& buffer, const VertexAttribute& attribute);
    /// The index buffer of indexed draws.
    void SetIndexBuffer(const Buffer& buffer);

    unsigned Id() const { return id; }

private:
    unsigned id = 0;
};

} // namespace engine::gl
