// The run's tables (traffic, lane uses) keep the nodes they free: once warmed,
// entries that come and go allocate nothing, and the tables behave as maps.

#include <gtest/gtest.h>

#include <map>

#include "CountingAllocator.h"
#include "engine/base/NodePool.h"

namespace {

template <typename Key, typename Value>
using PooledMap =
    std::map<Key, Value, std::less<Key>, engine::NodePoolAllocator<std::pair<const Key, Value>>>;

TEST(NodePool, AWarmedTableWhoseEntriesComeAndGoAllocatesNothing) {
  using Lanes = PooledMap<int, PooledMap<int, double>>;
  engine::warmNodePool<Lanes>(4);
  engine::warmNodePool<Lanes::mapped_type>(32);
  Lanes lanes;
  const long long before = engine::testing::allocationCount();
  // Cars spawned ahead in four lanes and dropped behind, as a run does.
  for (int slot = 0; slot < 1000; ++slot) {
    lanes[slot % 4 - 2].try_emplace(slot, slot * 0.5);
    if (slot >= 24) lanes[(slot - 24) % 4 - 2].erase(slot - 24);
  }
  EXPECT_EQ(engine::testing::allocationCount() - before, 0);

  std::size_t entries = 0;
  for (const auto& [lane, cars] : lanes) entries += cars.size();
  EXPECT_EQ(entries, 24u);
  EXPECT_EQ(lanes.at(-1).begin()->first, 977);
  const Lanes copy = lanes;  // copies compare equal, node by node
  EXPECT_EQ(copy, lanes);
}

}  // namespace
