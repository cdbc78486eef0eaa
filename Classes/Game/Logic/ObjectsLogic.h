#pragma once
// The walks over every run object, kind by kind: removing what was left behind
// and testing the player against everything.

#include "Game/Model/ObjectsData.h"
#include "Game/Model/PlayerData.h"
#include "engine/math/Geometry.h"

class DataManager;

class ObjectsLogic {
 public:
  // Removes at most the rearmost object of each lane, once it is far enough
  // behind; the run controller passes -scrolled as `offset`.
  static void checkRemoveObjects(DataManager& manager, float offset);
  // True at the first object the player touches; `damagePosition` gets where.
  static bool checkCollision(DataManager& manager, const ObjectsData& objectsData,
                             const PlayerData& player, engine::Vec2& damagePosition);
};
