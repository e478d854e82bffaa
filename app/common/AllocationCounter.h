#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made by this process so far (the bench binary replaces the global operator new).
std::uint64_t AllocationCount();

/// Counts the allocations made between its construction and `Count()`.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start; }

private:
    std::uint64_t start;
};

} // namespace bench
