#pragma once
// Initialisation of the run records, lookups in them, the lane-use reservation
// table and the single-car movement rules.

#include <span>
#include <string>

#include "Game/Model/CarData.h"
#include "Game/Model/GameData.h"
#include "Game/Model/ObjectsData.h"
#include "engine/base/Value.h"
#include "engine/math/Geometry.h"

class DataHandler {
 public:
  static bool initGameData(GameData& gameData);
  // Lanes already present keep their entries.
  static void initCarTypes(CarTypes& carTypes);
  static void initLaneUses(LaneUses& uses);
  static bool initObjectsData(ObjectsData& objectsData);
  static void initCarsMap(CarsMap& cars);
  // Sets type, model, size (from the model catalogue) and clears the passed flag.
  static void initObjectData(CarData& car, int type);
  // Kinds 1 and 5 draw their variant anew at every call.
  static std::string getModelIDWithType(int type);
  // Every id getModelIDWithType answers for a car kind (both variants of the
  // kinds that have two), so a view can load them all before a run.
  static std::span<const char* const> getCarModelIDs();
  static engine::Size getObjectsSize(const CarData& car);
  static engine::Vec2 getObjectsAnchor(const CarData& car);

  // Stores the car under (lane, slot); an occupied slot keeps its car and the call
  // answers false.
  static bool insert(ObjectsData& objectsData, const CarData& car, int lane, int slot);
  // The lane's map stays, even when it becomes empty.
  static void erase(ObjectsData& objectsData, int lane, int slot);

  // Bucket key of the place where the player, at 875 units/s, meets a car now at
  // y driving at `speed`.
  static int calcLaneUsesKeyY(float y, float speed, float scrolled);
  // Creates the bucket with every lane free when it is missing.
  static LaneUses& findLaneUses(LaneUsesTable& laneUses, int key);
  // True when at most one lane of the bucket is free.
  static bool willLaneUsesBecomeFull(const LaneUses& uses);
  // Reserves `lane` in the car's meeting bucket; false when that would leave the
  // bucket with no more than one free lane.
  static bool addLaneUse(LaneUsesTable& laneUses, int lane, float y, float speed, float scrolled);
  // Cars of `lane` met beyond a barricade will have run into it: free their lane
  // in every bucket past the barricade's own.
  static void resetLaneUsesAfterBarricade(LaneUsesTable& laneUses, int lane, float y,
                                          float scrolled);
  // Drops the lowest bucket once the player has entered it; one per call.
  static void checkRemoveLaneUses(LaneUsesTable& laneUses, float scrolled);

  static void moveCar(CarData& car, float dt);
  // Moves `car` and resolves contact with the car ahead: a barricade stops it
  // (answers false, the car is destroyed), another car swaps speeds with it.
  static bool moveCar(CarData& car, CarData& next, float dt);

  // The records carry no fields through these conversions.
  static engine::ValueMap convertDataToMap(const GameData& gameData);
  static void convertMapToData(const engine::ValueMap& map, GameData& gameData);
  static engine::ValueMap convertDataToMap(const CarData& car);
  static void convertMapToData(const engine::ValueMap& map, CarData& car);
  static void convertObjectsDataToMap(const ObjectsData& objectsData, engine::ValueMap& map);
  static void convertMapToObjectsData(const engine::ValueMap& map, ObjectsData& objectsData);
};
