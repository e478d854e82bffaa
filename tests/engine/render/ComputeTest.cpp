/*
 * Compiles compute kernels from source text, dispatches them on a real GL context and reads the
 * buffers back to compare with values known in advance. One shader source serves most tests: its
 * first kernel appends through a counter, its second changes a buffer in place. Data goes up with
 * SetData, is bound to a kernel by block name, and comes back with GetData after the dispatch.
 */
#include "OffscreenGl.h"

#include "engine/core/Errors.h"
#include "engine/render/gl/ComputeBuffer.h"
#include "engine/render/gl/ComputeShader.h"
#include "engine/render/gl/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace engine::test {
namespace {

// Two kernels in one file: "Emit" appends the even numbers below _Count, "Square" squares a buffer in place.
constexpr const char* TwoKernels = R"(
#pragma kernel Emit
#pragma kernel Square
layout(std430) buffer _Out { uint values[]; };
layout(std430) buffer _OutCounter { uint count; };
layout(std430) buffer _Numbers { uint numbers[]; };
uniform int _Count;
#ifdef KERNEL_Emit
layout(local_size_x = 32) in;
#endif
#ifdef KERNEL_Square
layout(local_size_x = 8, local_size_y = 2) in;
#endif
void Emit() {
    uint i = gl_GlobalInvocationID.x;
    if (i < uint(_Count) && i % 2u == 0u) {
        values[atomicAdd(count, 1u)] = i;
    }
}
void Square() {
    uint i = gl_GlobalInvocationID.y * 8u + gl_GlobalInvocationID.x;
    numbers[i] = numbers[i] * numbers[i];
}
)";

class ComputeTest : public OffscreenGlTest {};

TEST_F(ComputeTest, KernelsByNameWithTheirThreadGroupSizes) {
    ASSERT_TRUE(gl::ComputeSupported());
    gl::ComputeShader shader("TwoKernels", TwoKernels);
    EXPECT_EQ(shader.FindKernel("Emit"), 0);
    EXPECT_EQ(shader.FindKernel("Square"), 1);
    EXPECT_EQ(shader.ThreadGroupSize(0), glm::uvec3(32, 1, 1));
    EXPECT_EQ(shader.ThreadGroupSize(1), glm::uvec3(8, 2, 1));
    EXPECT_THROW(shader.FindKernel("Main"), ArgumentError);
}

TEST_F(ComputeTest, AppendCountsAndTheCountCopiesIntoIndirectArguments) {
    gl::ComputeShader shader("TwoKernels", TwoKernels);
    gl::ComputeBuffer out(100, 4, gl::ComputeBufferType::Append);
    gl::ComputeBuffer arguments(1, 16, gl::ComputeBufferType::IndirectArguments);
    // The 7 is a marker that CopyCount has to replace; the other three values must survive the
    // copy.
    const std::array<std::uint32_t, 4> initial = {7, 1, 0, 0};
    arguments.SetData(initial.data(), sizeof(initial));
    const int emit = shader.FindKernel("Emit");
    // Only _Out is bound by name. The kernel also counts in _OutCounter, so that block has to be
    // supplied along with the append buffer.
    shader.SetBuffer(emit, "_Out", out);
    shader.SetInt("_Count", 100);
    // Without the reset, the second run would add its 50 values after the first 50 and the count
    // would read 100.
    for (int run = 0; run < 2; ++run) {
        // Resetting the counter starts the append over.
        out.SetCounterValue(0);
        // Four groups of 32 make 128 invocations. The _Count test in the kernel drops those from
        // 100 on, which leaves the 50 even numbers from 0 to 98.
        device->Dispatch(shader, emit, 4, 1, 1);
    }
    EXPECT_EQ(out.CounterValue(), 50u);
    gl::ComputeBuffer::CopyCount(out, arguments, 0);
    std::array<std::uint32_t, 4> copied{};
    arguments.GetData(copied.data(), sizeof(copied));
    EXPECT_EQ(copied, (std::array<std::uint32_t, 4>{50, 1, 0, 0}));
    std::vector<std::uint32_t> values(50);
    out.GetData(values.data(), values.size() * 4);
    // Invocations reach the atomic counter in no fixed order, so the values are sorted before they
    // are compared.
    std::sort(values.begin(), values.end());
    for (std::uint32_t i = 0; i < 50; ++i) {
        ASSERT_EQ(values[i], i * 2) << "at " << i;
    }
}

TEST_F(ComputeTest, TwoDimensionalGroupsAndStructuredBuffers) {
    gl::ComputeShader shader("TwoKernels", TwoKernels);
    std::vector<std::uint32_t> numbers(32);
    for (std::uint32_t i = 0; i < 32; ++i) {
        numbers[i] = i;
    }
    gl::ComputeBuffer buffer(numbers.size(), 4);
    buffer.SetData(numbers.data(), numbers.size() * 4);
    const int square = shader.FindKernel("Square");
    shader.SetBuffer(square, "_Numbers", buffer);
    // One group across and two down, each 8 by 2, cover x 0 to 7 and y 0 to 3. The kernel's y * 8
    // + x then visits each of the 32 elements exactly once, which matters because squaring twice
    // would give a wrong result.
    device->Dispatch(shader, square, 1, 2, 1);
    buffer.GetData(numbers.data(), numbers.size() * 4);
    for (std::uint32_t i = 0; i < 32; ++i) {
        ASSERT_EQ(numbers[i], i * i) << "at " << i;
    }
}

TEST_F(ComputeTest, ErrorsNameTheShaderAndTheKernel) {
    try {
        gl::ComputeShader shader(
            "Broken", "#pragma kernel Main\nlayout(local_size_x = 1) in;\nvoid Main() { nope; }\n");
        FAIL() << "a broken kernel compiled";
    } catch (const gl::ShaderError& error) {
        EXPECT_NE(std::string(error.what()).find("shader Broken, kernel Main"), std::string::npos)
            << error.what();
        // The bad statement is on the third line of the source as written here, so the reported
        // line must not shift with any text put in front of it.
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
    EXPECT_THROW(gl::ComputeShader("Empty", "void main() {}\n"), gl::ShaderError);
    EXPECT_THROW(gl::ComputeBuffer(0, 4), ArgumentError);
    gl::ComputeBuffer plain(4, 4);
    EXPECT_THROW(plain.SetCounterValue(0), InvalidOperationError);
}

} // namespace
} // namespace engine::test
