#pragma once
// One traffic car or barricade. `position` is the centre of its footprint; `slot`
// is the integer part of the y it was spawned at and orders the cars of a lane.

#include <string>

#include "Game/Model/GameData.h"
#include "engine/math/Geometry.h"

struct CarData {
  int lane = 0;
  int slot = 0;
  int type = 0;
  engine::Vec2 position;
  engine::Size size;
  std::string modelId;
  float speed = 0;
  bool isPassed = false;
};

// The cars of one lane by slot, back to front.
using LaneCars = RunTable<int, CarData>;
// Every lane's cars by lane key.
using CarsMap = RunTable<int, LaneCars>;
