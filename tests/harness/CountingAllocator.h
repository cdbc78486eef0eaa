#pragma once
// Linked into a test or benchmark executable, replaces the global operator new
// with one that counts allocations, so a check can say how many a stretch of
// work made on the thread that asks (other threads, such as the picture
// decoder's, count their own). Only for executables that want the count.

#include <cstddef>

namespace engine::testing {

// Allocations through operator new on the calling thread since it started.
long long allocationCount();

// Called on the calling thread for each of its allocations while set (not for
// those the observer makes itself), so a check can say where the allocations
// it forbids come from. Null stops it.
using AllocationObserver = void (*)(std::size_t size);
void setAllocationObserver(AllocationObserver observer);

}  // namespace engine::testing
