#pragma once
// The traffic-spawning state of a run.

#include <map>

// Lane key -> taken.
using LaneUses = std::map<int, bool>;
// Meeting bucket key (100 units of y each) -> the lanes taken there.
using LaneUsesTable = std::map<int, LaneUses>;
// Lane key -> CarType.
using CarTypes = std::map<int, int>;

struct GameData {
  float nextSpawnY = 0;
  CarTypes carTypes;
  int carIntervalMode = 0;
  float carInterval = 0;
  LaneUsesTable laneUses;
};
