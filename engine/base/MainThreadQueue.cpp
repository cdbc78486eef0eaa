/*
 * Collects tasks under a lock and runs them in batches on the draining thread.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return 0;
    // Swapping lets the tasks run unlocked, so they may post more. They must not call drain(),
    // which could swap running_ under the loop.
    running_.swap(tasks_);
  }
  for (auto& task : running_) task();
  const std::size_t count = running_.size();
  running_.clear();  // keeps its capacity: no allocation once warm
  return count;
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

MainThreadQueue& MainThreadQueue::instance() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace engine
