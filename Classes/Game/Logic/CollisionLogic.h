#pragma once
// The player-car contact test: the car is a circle of radius (width + length) / 4
// around its centre; the player is the segment of its axis from its rear to its
// front, thickened by half its width.

#include "Game/Model/CarData.h"
#include "Game/Model/PlayerData.h"
#include "engine/math/Geometry.h"

class CollisionLogic {
 public:
  static bool checkPlayerCollision(const CarData& car, const PlayerData& player,
                                   engine::Vec2& damagePosition);
  // On a hit `damagePosition` is the midpoint between the car's centre and the
  // point of the player's axis that was tested.
  static bool checkPlayerCollision(engine::Vec2 carPosition, const PlayerData& player, float width,
                                   float height, engine::Vec2& damagePosition);
  // The same test without its log lines; `sample` is the point of the player's
  // axis that was tested. For drivers that try many positions.
  static bool touches(engine::Vec2 carPosition, const PlayerData& player, float width, float height,
                      engine::Vec2& sample);
};
