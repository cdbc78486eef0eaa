/*
 * Hands tasks to a worker and uses their futures to check order, thread and shutdown.
 */
#include "engine/base/WorkerThread.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace {

TEST(WorkerThread, RunsTasksInTheOrderHandedInOffTheCallersThread) {
  engine::WorkerThread worker;
  std::vector<int> order;  // touched only by the worker until the futures answer
  std::vector<std::future<std::thread::id>> ran;
  for (int i = 0; i < 20; ++i)
    ran.push_back(worker.run([&order, i] {
      order.push_back(i);
      return std::this_thread::get_id();
    }));
  // get() also waits: once every future has answered, all writes to `order` are finished and
  // visible here. This must happen before the test ends, since `order` is destroyed before
  // `worker`.
  for (auto& where : ran) EXPECT_NE(where.get(), std::this_thread::get_id());
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(order, expected);
}

TEST(WorkerThread, GoingAwayRunsWhatIsStillQueuedSoEveryFutureIsAnswered) {
  std::promise<void> release;
  std::vector<std::future<int>> answers;
  {
    engine::WorkerThread worker(10);
    // The first task holds the worker until the rest are queued behind it.
    answers.push_back(worker.run([held = release.get_future().share()] {
      held.wait();
      return 0;
    }));
    for (int i = 1; i < 5; ++i) answers.push_back(worker.run([i] { return i * i; }));
    // Must come before the block ends, or the worker's destructor would wait on a first task that
    // never finishes.
    release.set_value();
  }
  // The worker is gone by now; a task dropped from its queue would make get() throw instead of
  // returning 0, 1, 4, 9 or 16.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(answers[static_cast<std::size_t>(i)].get(), i * i);
}

}  // namespace
