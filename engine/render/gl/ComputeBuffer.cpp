/*
 * Wraps GL storage that compute shaders read and write, with a second small buffer holding the
 * counter of an append buffer. Data is written and read back through the copy targets, which
 * leaves the storage and indirect bindings alone. Memory barriers come before counter copies and
 * readbacks, so that they see what shaders wrote.
 */
#include "engine/render/gl/ComputeBuffer.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

// Counts GL buffers rather than ComputeBuffer objects: an append buffer adds two.
int liveGlBuffers = 0;

// Zeroed storage of `bytes` bound to `target`.
unsigned MakeBuffer(GLenum target, std::size_t bytes, GLenum usage) {
    unsigned buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    const std::uint32_t zero = 0;
    // glBufferData with null leaves the contents undefined, so the storage is filled with 32-bit
    // zeros. A new append counter therefore starts at 0.
    glClearBufferData(target, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, &zero);
    ++liveGlBuffers;
    return buffer;
}

} // namespace

ComputeBuffer::ComputeBuffer(std::size_t count, std::size_t stride, ComputeBufferType type)
    : count(count), stride(stride), type(type) {
    // Checked before any GL buffer exists, because the destructor would not run after a throw. The
    // multiple of 4 lets the clear cover the storage in whole 32-bit words.
    if (count == 0 || stride == 0 || stride % 4 != 0) {
        throw ArgumentError(
            "A compute buffer needs at least one record and a stride that is a multiple of 4.", "stride");
    }
    const GLenum target =
        type == ComputeBufferType::IndirectArguments ? GL_DRAW_INDIRECT_BUFFER : GL_SHADER_STORAGE_BUFFER;
    id = MakeBuffer(target, count * stride,
                    type == ComputeBufferType::Structured ? GL_STATIC_DRAW : GL_DYNAMIC_COPY);
    if (type == ComputeBufferType::Append) {
        // A nonzero counterId is also what marks an append buffer in the methods below.
        counterId = MakeBuffer(GL_SHADER_STORAGE_BUFFER, sizeof(std::uint32_t), GL_DYNAMIC_COPY);
    }
}

ComputeBuffer::~ComputeBuffer() {
    glDeleteBuffers(1, &id);
    --liveGlBuffers;
    if (counterId != 0) {
        glDeleteBuffers(1, &counterId);
        --liveGlBuffers;
    }
}

void ComputeBuffer::SetData(const void* data, std::size_t bytes) {
    if (bytes > count * stride) {
        throw ArgumentOutOfRangeError("The data runs past the end of the compute buffer.", "bytes");
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, id);
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Setting 0 before a kernel appends makes it start again from the first record; the records
// themselves are left as they are.
void ComputeBuffer::SetCounterValue(std::uint32_t value) {
    if (counterId == 0) {
        throw InvalidOperationError("Only an append buffer has a counter.");
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, counterId);
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, sizeof(value), &value);
}

void ComputeBuffer::CopyCount(const ComputeBuffer& source, ComputeBuffer& destination,
                              std::size_t destinationOffset) {
    if (source.counterId == 0) {
        throw InvalidOperationError("Only an append buffer has a counter to copy.");
    }
    // The counter takes 4 bytes: in a 16-byte argument buffer offset 12 is the last that fits.
    // Offset 4 is the instance count of an indirect draw, so the GPU can draw as many instances as
    // were appended.
    if (destinationOffset % 4 != 0 || destinationOffset + 4 > destination.count * destination.stride) {
        throw ArgumentOutOfRangeError("The counter does not fit at that offset.", "destinationOffset");
    }
    // The kernels that appended must have finished writing the counter.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_COPY_READ_BUFFER, source.counterId);
    glBindBuffer(GL_COPY_WRITE_BUFFER, destination.id);
    // The copy stays on the GPU, so the calling thread does not wait for the count as it would
    // with CounterValue.
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0,
                        static_cast<GLintptr>(destinationOffset), sizeof(std::uint32_t));
}

void ComputeBuffer::GetData(void* outData, std::size_t bytes) const {
    if (bytes > count * stride) {
        throw ArgumentOutOfRangeError("The read runs past the end of the compute buffer.", "bytes");
    }
    // Makes earlier shader writes visible to the read below, which waits until the GPU has
    // finished them and so can stall the frame.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_COPY_READ_BUFFER, id);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(bytes), outData);
}

std::uint32_t ComputeBuffer::CounterValue() const {
    if (counterId == 0) {
        throw InvalidOperationError("Only an append buffer has a counter.");
    }
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    std::uint32_t value = 0;
    glBindBuffer(GL_COPY_READ_BUFFER, counterId);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof(value), &value);
    return value;
}

int ComputeBuffer::LiveGlBuffers() {
    return liveGlBuffers;
}

} // namespace engine::gl
