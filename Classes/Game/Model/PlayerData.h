#pragma once
// The player of one run. x is across the road; y is the rear of the footprint,
// which reaches forward to y + size.height.

#include "engine/math/Geometry.h"

struct PlayerData {
  int type = 0;
  engine::Vec2 position;
  engine::Size size;
  engine::Vec2 velocity;
  float z = 0;
  float velocityZ = 0;
  float gravityZ = 0;

  PlayerData() = default;
  explicit PlayerData(int playerType) : type(playerType) {}
};
