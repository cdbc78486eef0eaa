/*
 * Checks a queue that lets other threads hand work to the thread that drains it. Tasks pile up
 * through post, and drain runs those waiting on the calling thread and returns how many it ran. A
 * task posted by a running task stays for the next drain.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, RunsTasksFromOtherThreadsInOrderOnDrain) {
  engine::MainThreadQueue queue;
  std::vector<int> order;
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> allOnMain = true;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i)
        queue.post([&, t, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          // The value holds thread and index: 3042 is task 42 of thread 3. No lock is needed, as
          // only the draining thread runs this.
          order.push_back(t * 1000 + i);
        });
    });
  for (auto& poster : posters) poster.join();
  EXPECT_EQ(queue.pending(), 400u);
  EXPECT_EQ(queue.drain(), 400u);
  EXPECT_TRUE(allOnMain);
  ASSERT_EQ(order.size(), 400u);
  // Each thread's tasks keep their own order.
  std::vector<int> last(4, -1);
  for (int value : order) {
    EXPECT_GT(value % 1000, last[value / 1000]);
    last[value / 1000] = value % 1000;
  }
}

TEST(MainThreadQueue, TaskPostedDuringDrainWaitsForTheNextFrame) {
  engine::MainThreadQueue queue;
  int runs = 0;
  queue.post([&] {
    ++runs;
    queue.post([&] { ++runs; });
  });
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(queue.drain(), 0u);
}

}  // namespace
