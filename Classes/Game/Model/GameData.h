#pragma once
// The traffic-spawning state of a run.

#include <map>

#include "engine/base/NodePool.h"

// Tables of a run that change with every spawn: their nodes are kept for the
// next entry rather than freed (NodePool), so a run's steps allocate nothing.
template <typename Key, typename Value>
using RunTable =
    std::map<Key, Value, std::less<Key>, engine::NodePoolAllocator<std::pair<const Key, Value>>>;

// Lane key -> taken.
using LaneUses = RunTable<int, bool>;
// Meeting bucket key (100 units of y each) -> the lanes taken there.
using LaneUsesTable = RunTable<int, LaneUses>;
// Lane key -> CarType.
using CarTypes = RunTable<int, int>;

struct GameData {
  float nextSpawnY = 0;
  CarTypes carTypes;
  int carIntervalMode = 0;
  float carInterval = 0;
  LaneUsesTable laneUses;
};
