#pragma once
// Traffic: when the next row is due, its two lanes, each car's kind, place across
// its lane and speed, the lane reservations that keep a lane free wherever the
// player meets traffic, and the traffic level that rises with the distance.

#include "Game/Model/GameData.h"
#include "engine/math/Geometry.h"

class DataManager;

class EnemyLogic {
 public:
  // Rows are placed this far ahead of the player.
  static constexpr float kSpawnLead = 3000;
  static constexpr int kLastLevel = 3;

  // Spawns one row at `spawnY` when one is due; true if it did.
  static bool checkAddEnemies(DataManager& manager, float spawnY);
  static void addEnemy(DataManager& manager, int lane, int slot, int type, engine::Vec2 position,
                       float speed);
  // Raises the traffic level by at most one; true if it did.
  static bool checkUpdateEnemyInterval(DataManager& manager, float scrolled);
  static bool checkUpdateEnemyInterval(GameData& gameData, float scrolled);
  static void checkRemoveLaneUses(DataManager& manager, float scrolled);
  static void convertCarTypesToLaneUses(LaneUses& uses, const CarTypes& carTypes);
  // Marks exactly min(count, 4) lanes, every set of that many with the same chance.
  static void setLaneUsesRandomly(LaneUses& uses, int count);
  // Lane centre plus a random share of the room left beside the car; at level 2
  // (`narrow`) that room shrinks so neighbouring lanes keep wider gaps.
  static engine::Vec2 getPosition(float y, int lane, int type, bool narrow);
};
