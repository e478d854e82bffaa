#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::gl {

/// What a compute buffer is for.
enum class ComputeBufferType {
    /// An array of records that shaders read and write.
    Structured,
    /// An array that kernels append to, with a counter of the records appended.
    Append,
    /// Arguments of an indirect draw (four 32-bit integers per draw).
    IndirectArguments,
};

/// A shader storage buffer of `count` records of `stride` bytes. An append buffer also holds an atomic
/// counter, which a kernel reads as the storage block named like the buffer's block plus "Counter".
class ComputeBuffer {
public:
    /// The contents start as zeros.
    ComputeBuffer(std::size_t count, std::size_t stride,
                  ComputeBufferType type = ComputeBufferType::Structured);
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    /// Writes `bytes` from `data` at the start of the buffer; they must fit.
    void SetData(const void* data, std::size_t bytes);
    /// Sets the append counter (append buffers only).
    void SetCounterValue(std::uint32_t value);
    /// Copies the counter of `source` (an append buffer) into `destination` at `destinationOffset` bytes,
    /// on the GPU: nothing is read back.
    static void CopyCount(const ComputeBuffer& source, ComputeBuffer& destination,
                          std::size_t destinationOffset);

    /// Reads the contents back (waits for the GPU: tests and tools only).
    void GetData(void* outData, std::size_t bytes) const;
    /// Reads the append counter back (waits for the GPU: tests and tools only).
    std::uint32_t CounterValue() const;

    std::size_t Count() const { return count; }
    std::size_t Stride() const { return stride; }
    ComputeBufferType Type() const { return type; }
    unsigned Id() const { return id; }
    /// The counter's buffer (0 unless an append buffer).
    unsigned CounterId() const { return counterId; }

    /// GL buffers held by compute buffers now, for leak checks.
    static int LiveGlBuffers();

private:
    std::size_t count;
    std::size_t stride;
    ComputeBufferType type;
    unsigned id = 0;
    unsigned counterId = 0;
};

} // namespace engine::gl
