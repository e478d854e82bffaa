#pragma once

#include <cstdint>

namespace engine {

/// What the operating system and the C allocator say about this process's memory, in bytes.
struct ProcessMemory {
    /// Address space mapped (VmSize).
    std::uint64_t virtualBytes = 0;
    /// Pages in physical memory (VmRSS).
    std::uint64_t residentBytes = 0;
    /// The allocator's heap: what it took from the system (arenas and large mappings), what of it is in
    /// use, and what it holds free.
    std::uint64_t heapBytes = 0;
    std::uint64_t heapUsedBytes = 0;
    std::uint64_t heapFreeBytes = 0;

    /// The figures now (from /proc/self/statm and mallinfo2).
    static ProcessMemory Read();
    /// Gives the allocator's free memory back to the system (malloc_trim); the resident bytes it saved.
    static std::int64_t TrimHeap();
};

} // namespace engine
