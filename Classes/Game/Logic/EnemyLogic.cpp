/*
 * Fills the road ahead row by row. checkAddEnemies() waits until the spawn distance reaches
 * nextSpawnY, picks two lanes, draws a car for each and hands those that get a lane reservation to
 * the DataManager. The level and row spacing it reads from GameData are raised separately by
 * checkUpdateEnemyInterval(), so a new spacing takes effect with the next row placed.
 */
#include "Game/Logic/EnemyLogic.h"

#include <algorithm>
#include <array>

#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Model/DataHandler.h"
#include "Game/Model/GameTypes.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

// Both tables are indexed by level and need an entry for each one up to kLastLevel: level 1 begins
// at 8750 and sets rows 700 apart.
constexpr std::array<float, 4> kLevelThresholds = {0, 8750, 26250, 105000};
constexpr std::array<float, 4> kLevelIntervals = {1000, 700, 500, 300};
constexpr int kCarsPerRow = 2;
constexpr int kNarrowLevel = 2;

float modelWidth(const std::string& name) {
  return Model3DManager::getInstance()->getModelSize(name).width;
}

// The divisor runs from 2 to 6, so a moving car gets between 437.5 and about 146, at most half the
// player's forward speed. A barricade returns before the draw and uses up no random number.
float drawSpeed(int type) {
  if (type == kCarTypeBarricade) return 0;
  const auto divisor = engine::randomModulo(5) + 2;
  return PlayerLogic::kForwardSpeed / static_cast<float>(divisor);
}

// Draws two lanes, again for as long as the draw equals the lanes the car kinds
// already mark; past the bound of draws, the other two lanes (a draw can only
// equal a mark of two lanes).
LaneUses chooseRowLanes(const CarTypes& carTypes) {
  LaneUses marked;
  EnemyLogic::convertCarTypesToLaneUses(marked, carTypes);
  LaneUses choice;
  DataHandler::initLaneUses(choice);
  for (int draw = 0; draw < engine::kMaxDraws; ++draw) {
    EnemyLogic::setLaneUsesRandomly(choice, kCarsPerRow);
    // Unless exactly two lanes are marked, the first draw already differs and is taken.
    if (choice != marked) return choice;
  }
  for (auto& [lane, used] : marked) used = !used;
  return marked;
}

}  // namespace

bool EnemyLogic::checkAddEnemies(DataManager& manager, float spawnY) {
  GameData& gameData = manager.getObjects()->gameData;
  if (spawnY < gameData.nextSpawnY) return false;

  const LaneUses choice = chooseRowLanes(gameData.carTypes);
  const bool narrow = gameData.carIntervalMode == kNarrowLevel;
  for (const auto& [lane, used] : choice) {
    if (!used) continue;
    // Kind, place and speed are drawn in this order and before the lane is checked, so a refused
    // car has used its random numbers too. Reordering them changes the traffic that the same
    // random sequence gives.
    const int type = static_cast<int>(engine::randomModulo(10)) + 1;
    const engine::Vec2 position = getPosition(spawnY, lane, type, narrow);
    const float speed = drawSpeed(type);
    if (!DataHandler::addLaneUse(gameData.laneUses, lane, spawnY, speed, manager.getScrolled())) {
      engine::log("you cannot put Car in this position.");
      continue;
    }
    if (type == kCarTypeBarricade)
      DataHandler::resetLaneUsesAfterBarricade(gameData.laneUses, lane, spawnY,
                                               manager.getScrolled());
    // The slot is the spawn distance cut to a whole number, 3000 for 3000.7. Both cars of a row
    // share it, and the lane tells them apart.
    addEnemy(manager, lane, static_cast<int>(spawnY), type, position, speed);
  }
  // Counts on from the distance that was due, not from spawnY, so overshoot does not add up: due
  // at 1000 and spawned at 1012, the next row is due at 2000. It moves on even when both cars were
  // refused.
  gameData.nextSpawnY += gameData.carInterval;
  return true;
}

void EnemyLogic::addEnemy(DataManager& manager, int lane, int slot, int type, engine::Vec2 position,
                          float speed) {
  CarData car;
  // Comes first, so that the values set below stand.
  DataHandler::initObjectData(car, type);
  car.lane = lane;
  car.slot = slot;
  car.position = position;
  car.speed = speed;
  manager.setObject(car, lane, slot);
}

bool EnemyLogic::checkUpdateEnemyInterval(DataManager& manager, float scrolled) {
  return checkUpdateEnemyInterval(manager.getObjects()->gameData, scrolled);
}

bool EnemyLogic::checkUpdateEnemyInterval(GameData& gameData, float scrolled) {
  // Keeps the table index between 1 and 3. At level 0 with 30000 scrolled, one call gives level 1,
  // the next level 2, and a third changes nothing, as level 3 needs 105000.
  if (gameData.carIntervalMode >= kLastLevel || gameData.carIntervalMode < 0) return false;
  const auto next = static_cast<std::size_t>(gameData.carIntervalMode + 1);
  if (scrolled < kLevelThresholds[next]) return false;
  gameData.carIntervalMode += 1;
  gameData.carInterval = kLevelIntervals[next];
  return true;
}

void EnemyLogic::checkRemoveLaneUses(DataManager& manager, float scrolled) {
  DataHandler::checkRemoveLaneUses(manager.getObjects()->gameData.laneUses, scrolled);
}

void EnemyLogic::convertCarTypesToLaneUses(LaneUses& uses, const CarTypes& carTypes) {
  uses.clear();
  DataHandler::initLaneUses(uses);
  for (const auto& [lane, type] : carTypes)
    if (type != kCarTypeNone) uses[lane] = true;
}

void EnemyLogic::setLaneUsesRandomly(LaneUses& uses, int count) {
  auto wanted = static_cast<std::uint32_t>(std::clamp(count, 0, 4));
  std::uint32_t remaining = 4;
  for (auto& [lane, used] : uses) {
    // Takes a lane with the chance wanted / remaining, which is certain once as many are wanted as
    // remain. For two lanes, draws of 1, 2, 0, 0 take the first (1 < 2), skip the second, take the
    // third (0 < 1) and skip the last.
    used = engine::randomModulo(remaining) < wanted;
    if (remaining > 0) --remaining;
    if (used) --wanted;
  }
}

engine::Vec2 EnemyLogic::getPosition(float y, int lane, int type, bool narrow) {
  const float laneWidth = modelWidth("road_1_1") * 0.25f;
  const float side = lane > 0 ? 1.0f : -1.0f;
  // Lanes count outwards from the middle and the sign gives the side: lane 2 is centred at 1.5
  // lane widths, lane -1 at -0.5.
  float x = (static_cast<float>(lane) * side - 0.5f) * laneWidth * side;
  float play = (laneWidth - modelWidth(DataHandler::getModelIDWithType(type))) * 0.5f;
  // A car with less room than this reduction stays on the lane's centre.
  if (narrow) play = std::max(0.0f, play - 0.6f * modelWidth("player_1"));
  const int offset = static_cast<int>(engine::randomModulo(200)) - 100;
  // The offset runs from -100 to 99 hundredths of the play: in a lane 100 wide, a car 40 wide has
  // a play of 30, and an offset of -50 moves it by -15.
  x = x + play * static_cast<float>(offset) * 0.01f;
  return {x, y};
}
