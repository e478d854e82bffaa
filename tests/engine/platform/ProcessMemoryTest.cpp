#include "engine/platform/ProcessMemory.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(ProcessMemory, FiguresHangTogether) {
    const auto block = std::make_unique<char[]>(1 << 20);
    // Touched, so the allocation is not optimised away.
    static_cast<volatile char*>(block.get())[0] = 1;
    const ProcessMemory memory = ProcessMemory::Read();
    EXPECT_GT(memory.residentBytes, 0u);
    EXPECT_LE(memory.residentBytes, memory.virtualBytes) << "resident pages are mapped pages";
    EXPECT_LE(memory.heapUsedBytes, memory.heapBytes);
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer replaces the C allocator, and its own keeps no heap figures.
    EXPECT_GE(memory.heapUsedBytes, 1u << 20) << "the block just allocated is in use";
#endif
}

} // namespace
} // namespace engine
