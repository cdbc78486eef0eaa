#pragma once
// Work handed in from other threads (host callbacks) to run on the main thread.
// The director drains the queue at the start of every frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Any thread.
  void post(Task task);

  // Main thread: runs every task posted before the call, in order. Tasks posted
  // while it runs wait for the next drain. Returns how many ran.
  std::size_t drain();

  std::size_t pending() const;

  static MainThreadQueue& instance();

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
  std::vector<Task> running_;
};

}  // namespace engine
