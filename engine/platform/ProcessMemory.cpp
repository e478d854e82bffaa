/*
 * Takes a snapshot of the process's memory from the kernel's page counts and the allocator's own
 * records, and measures a heap trim by comparing two snapshots.
 */
#include "engine/platform/ProcessMemory.h"

#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace engine {

ProcessMemory ProcessMemory::Read() {
    ProcessMemory memory;
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    std::ifstream statm("/proc/self/statm");
    std::uint64_t sizePages = 0;
    std::uint64_t residentPages = 0;
    // The first two fields count pages; if either cannot be read, both figures stay 0.
    if (statm >> sizePages >> residentPages) {
        memory.virtualBytes = sizePages * pageSize;
        memory.residentBytes = residentPages * pageSize;
    }
#ifdef __EMSCRIPTEN__
    // The browser build's allocator keeps the older record.
    const struct mallinfo info = mallinfo();
#else
    const struct mallinfo2 info = mallinfo2();
#endif
    // Directly mapped blocks lie outside the arenas, so they are added to both the total and the
    // used bytes.
    memory.heapBytes = info.arena + info.hblkhd;
    memory.heapUsedBytes = info.uordblks + info.hblkhd;
    memory.heapFreeBytes = info.fordblks;
    return memory;
}

std::int64_t ProcessMemory::TrimHeap() {
    const std::uint64_t before = Read().residentBytes;
#ifndef __EMSCRIPTEN__ // a browser's memory only grows
    malloc_trim(0);
#endif
    const std::uint64_t after = Read().residentBytes;
    // Signed, because resident memory may have grown between the readings.
    return static_cast<std::int64_t>(before) - static_cast<std::int64_t>(after);
}

} // namespace engine
