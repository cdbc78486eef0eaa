#pragma once
// One thread that runs the work handed to it in the order it was handed in,
// started by the first task. Its destructor runs what is still queued, then
// stops, so every future it gave out is answered.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class WorkerThread {
 public:
  // `niceness` above 0 lets the other threads of the process go first.
  explicit WorkerThread(int niceness = 0) : niceness_(niceness) {}
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  template <typename Work>
  auto run(Work work) -> std::future<decltype(work())> {
    using Result = decltype(work());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    post([task] { (*task)(); });
    return result;
  }

 private:
  void post(std::function<void()> task);
  void loop();

  int niceness_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
