/*
 * Holds the rules for the run's records: their starting values, the storing of cars by lane and
 * slot, car movement, and the table that keeps a lane open for the player. That table divides the
 * road into buckets 100 units long and notes for each which lanes will hold a car when the player
 * gets there. All functions work on records passed in by the caller and keep no state between
 * calls.
 */
#include "Game/Model/DataHandler.h"

#include <cmath>
#include <cstdio>

#include "Game/Manager/Model3DManager.h"
#include "Game/Model/GameTypes.h"
#include "engine/base/Random.h"

namespace {

constexpr float kFirstSpawnY = 3000;
constexpr float kLevelZeroInterval = 1000;
constexpr float kPlayerForwardSpeed = 875;
constexpr float kBucketLength = 100;
constexpr const char* kObjectsDataKey = "0";
// More table entries than a run at its densest holds at once (some 40 lane
// buckets of four lanes, a score of cars), with room to spare.
constexpr int kWarmLaneUses = 512;
constexpr int kWarmBuckets = 128;
constexpr int kWarmCars = 96;

// "car_<kind>_1" or "car_<kind>_2", each with chance 1/2.
std::string variantName(int kind) {
  // Sixteen characters hold names such as "car_5_2" with their terminator; snprintf would cut a
  // longer one short.
  char name[16];
  std::snprintf(name, sizeof name, "car_%d_%d", kind,
                static_cast<int>(engine::randomUInt32() & 1u) + 1);
  return name;
}

}  // namespace

bool DataHandler::initGameData(GameData& gameData) {
  gameData.nextSpawnY = kFirstSpawnY;
  // The lane entries are added with try_emplace, which leaves existing ones alone, so the table
  // must be emptied for old types to be reset.
  gameData.carTypes.clear();
  initCarTypes(gameData.carTypes);
  gameData.carIntervalMode = 0;
  gameData.carInterval = kLevelZeroInterval;
  return true;
}

void DataHandler::initCarTypes(CarTypes& carTypes) {
  for (int lane : kLanes) carTypes.try_emplace(lane, kCarTypeNone);
}

void DataHandler::initLaneUses(LaneUses& uses) {
  for (int lane : kLanes) uses.try_emplace(lane, false);
}

bool DataHandler::initObjectsData(ObjectsData& objectsData) {
  // The run's steps then take every table entry from the kept ones.
  engine::warmNodePool<LaneUses>(kWarmLaneUses);
  engine::warmNodePool<LaneUsesTable>(kWarmBuckets);
  engine::warmNodePool<LaneCars>(kWarmCars);
  initGameData(objectsData.gameData);
  initCarsMap(objectsData.cars);
  return true;
}

void DataHandler::initCarsMap(CarsMap& cars) {
  for (int lane : kLanes) cars.try_emplace(lane);
}

void DataHandler::initObjectData(CarData& car, int type) {
  car.type = type;
  car.modelId = getModelIDWithType(type);
  // Types 1 and 5 choose their model at random, so the size has to come from the id just stored;
  // asking for the id again could give the other variant.
  car.size = Model3DManager::getInstance()->getModelSize(car.modelId);
  car.isPassed = false;
}

std::string DataHandler::getModelIDWithType(int type) {
  switch (type) {
    case 1:
      return variantName(1);
    case 5:
      return variantName(5);
    case 2:
      return "car_2";
    case 3:
      return "car_3";
    case 4:
      return "car_4";
    case 6:
      return "car_6";
    case 7:
      return "car_7";
    case 8:
      return "car_8";
    case 9:
      return "car_9";
    case kCarTypeBarricade:
      return "barricade";
    default:
      return "";
  }
}

std::span<const char* const> DataHandler::getCarModelIDs() {
  // Both variants of types 1 and 5 are listed, giving twelve ids for ten types. The array is
  // static, so the returned span stays valid.
  static constexpr const char* kIds[] = {"car_1_1", "car_1_2", "car_2",   "car_3",
                                         "car_4",   "car_5_1", "car_5_2", "car_6",
                                         "car_7",   "car_8",   "car_9",   "barricade"};
  return kIds;
}

engine::Size DataHandler::getObjectsSize(const CarData& car) {
  return car.size;
}

engine::Vec2 DataHandler::getObjectsAnchor(const CarData&) {
  return {0.5f, 0.5f};
}

bool DataHandler::insert(ObjectsData& objectsData, const CarData& car, int lane, int slot) {
  // A missing lane is created on the way. If the slot is taken, the car already there stays and
  // the result is false.
  return objectsData.cars[lane].try_emplace(slot, car).second;
}

void DataHandler::erase(ObjectsData& objectsData, int lane, int slot) {
  const auto found = objectsData.cars.find(lane);
  if (found != objectsData.cars.end()) found->second.erase(slot);
}

int DataHandler::calcLaneUsesKeyY(float y, float speed, float scrolled) {
  const float ahead = std::max(y, scrolled) - scrolled;
  // The player closes the gap at 875 minus the car's speed, so the speed must stay below 875. With
  // scrolled 1000, y 2000 and speed 175, the gap of 1000 grows by 875 / 700 to 1250; they meet at
  // 2250, which is key 22. A car behind the player counts as met at once.
  const float meetingY = scrolled + kPlayerForwardSpeed / (kPlayerForwardSpeed - speed) * ahead;
  return static_cast<int>(std::floor(meetingY / kBucketLength));
}

LaneUses& DataHandler::findLaneUses(LaneUsesTable& laneUses, int key) {
  auto [bucket, created] = laneUses.try_emplace(key);
  if (created) initLaneUses(bucket->second);
  return bucket->second;
}

bool DataHandler::willLaneUsesBecomeFull(const LaneUses& uses) {
  int freeLanes = 0;
  for (const auto& [lane, taken] : uses)
    if (!taken) ++freeLanes;
  // One lane must stay open in each bucket. With four lanes, a third use is accepted while two are
  // free, and a fourth is refused.
  return freeLanes <= 1;
}

bool DataHandler::addLaneUse(LaneUsesTable& laneUses, int lane, float y, float speed,
                             float scrolled) {
  LaneUses& bucket = findLaneUses(laneUses, calcLaneUsesKeyY(y, speed, scrolled));
  if (willLaneUsesBecomeFull(bucket)) return false;
  bucket[lane] = true;
  return true;
}

void DataHandler::resetLaneUsesAfterBarricade(LaneUsesTable& laneUses, int lane, float y,
                                              float scrolled) {
  const int barricadeKey = calcLaneUsesKeyY(y, 0, scrolled);
  // Cars that run into a barricade are destroyed there, so the uses of its lane further on are
  // released. A barricade at y 5050 has key 50, and the walk from the far end clears the lane in
  // keys 51 and up.
  for (auto bucket = laneUses.rbegin(); bucket != laneUses.rend() && bucket->first > barricadeKey;
       ++bucket) {
    const auto use = bucket->second.find(lane);
    if (use != bucket->second.end()) use->second = false;
  }
}

void DataHandler::checkRemoveLaneUses(LaneUsesTable& laneUses, float scrolled) {
  if (laneUses.empty()) return;
  const auto lowest = laneUses.begin();
  // A bucket goes as soon as its near edge is behind: at scrolled 1250, key 12 starts at 1200 and
  // is dropped. At most one is removed per call.
  if (static_cast<double>(lowest->first) * kBucketLength < static_cast<double>(scrolled))
    laneUses.erase(lowest);
}

void DataHandler::moveCar(CarData& car, float dt) {
  car.position.y += car.speed * dt;
}

bool DataHandler::moveCar(CarData& car, CarData& next, float dt) {
  moveCar(car, dt);
  const float back = next.position.y - next.size.height / 2;
  if (car.position.y + car.size.height / 2 < back) return true;
  // Barricades are dealt with before the swap, which would otherwise set them moving.
  if (next.type == kCarTypeBarricade) {
    car.speed = 0;
    return false;
  }
  // The two cars trade speeds and the rear one is set back to touch the front one. If the next
  // car's back edge is at 950 and a car 80 long has moved to 930, its front is at 970, so it is
  // placed at 910.
  std::swap(car.speed, next.speed);
  car.position.y = back - car.size.height / 2;
  return true;
}

engine::ValueMap DataHandler::convertDataToMap(const GameData&) {
  return {};
}

void DataHandler::convertMapToData(const engine::ValueMap&, GameData&) {}

engine::ValueMap DataHandler::convertDataToMap(const CarData&) {
  return {};
}

void DataHandler::convertMapToData(const engine::ValueMap&, CarData&) {}

void DataHandler::convertObjectsDataToMap(const ObjectsData& objectsData, engine::ValueMap& map) {
  map.clear();
  map.emplace(kObjectsDataKey, convertDataToMap(objectsData.gameData));
}

void DataHandler::convertMapToObjectsData(const engine::ValueMap& map, ObjectsData& objectsData) {
  // A map without the key leaves objectsData as it was.
  const auto found = map.find(kObjectsDataKey);
  if (found != map.end()) convertMapToData(found->second.asValueMap(), objectsData.gameData);
}
