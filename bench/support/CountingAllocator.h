#pragma once
/// Counts every heap allocation of the process (the global operator new of a benchmark that links
/// CountingAllocator.cpp), so a benchmark can report how many a frame makes.

#include <cstdint>

namespace ms::bench {

/// Allocations made so far by this process through operator new (all forms).
std::uint64_t AllocationCount();

}  // namespace ms::bench
