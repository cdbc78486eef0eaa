#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: a frame runs on the main thread, while pictures decode on a
// worker of their own whenever the scheduler lets it.
thread_local long long allocations = 0;
thread_local engine::testing::AllocationObserver observer = nullptr;
thread_local bool observing = false;
}  // namespace

// GCC cannot see that these operators pair malloc with free and warns at inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (observer && !observing) {
    observing = true;
    observer(size);
    observing = false;
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace engine::testing {

long long allocationCount() {
  return allocations;
}

void setAllocationObserver(AllocationObserver newObserver) {
  observer = newObserver;
}

}  // namespace engine::testing
