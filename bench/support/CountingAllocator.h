#pragma once
/// Counts every heap allocation of the process (the global operator new of a benchmark that links
/// CountingAllocator.cpp), so a benchmark can report how many a frame makes.

#include <cstdint>

namespace ms::bench {

/// Allocations made so far by this process through operator new (all forms).
std::uint64_t AllocationCount();

/// Allocations per call of `frame` over `frames` calls of our own: run outside the timing loop, whose
/// bookkeeping allocates too.
template <class Frame>
double AllocationsPerFrame(Frame& frame, int frames = 300) {
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < frames; ++i) frame();
    return static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

}  // namespace ms::bench
