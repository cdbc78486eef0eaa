/*
 * Decides contact by reducing the player to one point on its axis and comparing circles. The
 * public overloads lead into touches(), which rejects cars clearly ahead or behind, picks the
 * point and measures the distance. The logging overload then derives the damage position, which
 * stays unchanged on a miss.
 */
#include "Game/Logic/CollisionLogic.h"

#include "engine/base/Log.h"

namespace {

// The point of the player's axis nearest to where the car can reach it.
float samplePointY(float carY, float radius, float rear, float length, float thickness) {
  // For a player from 100 to 130 with thickness 1.75 and a car radius of 10, a car at 95 gives
  // 101.75, one at 135 gives 128.25 and one at 110 the middle, 115. Pulling the end points inward
  // keeps the player's circle from reaching past its rear or front.
  const float front = rear + length;
  if (rear <= carY + radius && carY <= rear) return rear + thickness;
  if (carY - radius < front && front < carY) return front - thickness;
  return rear + length * 0.5f;
}

}  // namespace

bool CollisionLogic::checkPlayerCollision(const CarData& car, const PlayerData& player,
                                          engine::Vec2& damagePosition) {
  return checkPlayerCollision(car.position, player, car.size.width, car.size.height,
                              damagePosition);
}

bool CollisionLogic::checkPlayerCollision(engine::Vec2 carPosition, const PlayerData& player,
                                          float width, float height, engine::Vec2& damagePosition) {
  engine::Vec2 sample;
  if (!touches(carPosition, player, width, height, sample)) return false;
  const float radius = (width + height) * 0.25f;
  const float thickness = player.size.width * 0.5f;
  engine::log("(%d,%d)-%d killed by (%d,%d)-%d", static_cast<int>(sample.x),
              static_cast<int>(sample.y), static_cast<int>(thickness),
              static_cast<int>(carPosition.x), static_cast<int>(carPosition.y),
              static_cast<int>(radius));
  damagePosition = (carPosition + sample) * 0.5f;
  engine::log("damage position : (%d,%d)", static_cast<int>(damagePosition.x),
              static_cast<int>(damagePosition.y));
  return true;
}

bool CollisionLogic::touches(engine::Vec2 carPosition, const PlayerData& player, float width,
                             float height, engine::Vec2& sample) {
  const float radius = (width + height) * 0.25f;
  const float thickness = player.size.width * 0.5f;
  // The player's position is its rear end, so the front lies one length further on.
  const engine::Vec2 rear = player.position;
  if (rear.y > carPosition.y + radius) return false;
  if (rear.y + player.size.height < carPosition.y - radius) return false;
  sample = engine::Vec2(rear.x,
                        samplePointY(carPosition.y, radius, rear.y, player.size.height, thickness));
  // The comparison is strict: circles that just touch are no hit.
  return carPosition.distance(sample) < radius + thickness;
}
