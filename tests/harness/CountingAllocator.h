#pragma once
// Linked into a test or benchmark executable, replaces the global operator new
// with one that counts every allocation of the process, so a check can say how
// many a stretch of work made. Only for executables that want the count.

namespace engine::testing {

// Allocations through operator new since the process started.
long long allocationCount();

}  // namespace engine::testing
