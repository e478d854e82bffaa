/*
 * Records vertex inputs in a vertex array object. Each setter binds the object, changes it and
 * then binds 0, so later buffer bindings cannot alter it by accident; a vertex array the caller
 * had bound is not restored.
 */
#include "engine/render/gl/VertexLayout.h"

#include "engine/render/gl/Buffer.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

GLenum GlType(AttributeType type) {
    switch (type) {
    case AttributeType::Float:
        return GL_FLOAT;
    case AttributeType::UnsignedByte:
        return GL_UNSIGNED_BYTE;
    case AttributeType::UnsignedShort:
        return GL_UNSIGNED_SHORT;
    case AttributeType::UnsignedInt:
        return GL_UNSIGNED_INT;
    }
    return GL_FLOAT;
}

} // namespace

VertexLayout::VertexLayout() {
    glGenVertexArrays(1, &id);
}

VertexLayout::~VertexLayout() {
    glDeleteVertexArrays(1, &id);
}

void VertexLayout::SetAttribute(const Buffer& buffer, const VertexAttribute& attribute) {
    glBindVertexArray(id);
    // The pointer calls below capture whichever buffer is bound here, so this has to come before
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    glEnableVertexAttribArray(attribute.location);
    const auto* offset = reinterpret_cast<const void*>(attribute.offset);
    if (attribute.type == AttributeType::Float || attribute.normalized) {
        glVertexAttribPointer(attribute.location, attribute.components, GlType(attribute.type),
                              attribute.normalized ? GL_TRUE : GL_FALSE, attribute.stride, offset);
    } else {
        glVertexAttribIPointer(attribute.location, attribute.components, GlType(attribute.type),
                               attribute.stride, offset);
    }
    glVertexAttribDivisor(attribute.location, attribute.divisor);
    glBindVertexArray(0);
}

void VertexLayout::SetIndexBuffer(const Buffer& buffer) {
    glBindVertexArray(id);
    // The index buffer binding is part of the vertex array's state, so it must be made while the
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.Id());
    glBindVertexArray(0);
}

} // namespace engine::gl
