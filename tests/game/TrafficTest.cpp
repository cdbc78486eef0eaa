/*
 * Checks how rows of cars are spawned and how the lanes stay passable. EnemyLogic::checkAddEnemies
 * draws the lanes of a row, then a kind, a place and, for moving cars, a speed, and files each car
 * in the manager's map for its lane. The DataHandler cases cover the table behind it, whose
 * buckets span 100 units of y and hold the lanes taken there. Tests that need exact results queue
 * the random numbers, so the order of the draws is part of what they check.
 */
#include <gtest/gtest.h>

#include <set>

#include "Game/Logic/EnemyLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/DataHandler.h"
#include "RunFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

class TrafficTest : public RunFixture {
 protected:
  engine::RefPtr<DataManager> makeManager() {
    return engine::RefPtr<DataManager>::adopt(DataManager::create(1));
  }
  // Starts from initLaneUses because the tests compare whole LaneUses values, entries of unmarked
  // lanes included.
  static LaneUses taken(std::initializer_list<int> lanes) {
    LaneUses uses;
    DataHandler::initLaneUses(uses);
    for (int lane : lanes) uses[lane] = true;
    return uses;
  }
};

// The due y moves on by the interval of 1000 from its own old value, not from the line passed in.
// From 5000, the calls at 7000, 7048 and 7096 raise it to 6000, 7000 and 8000, so 7144 is not due.
TEST_F(TrafficTest, ARowIsDueOnceTheSpawnLineReachesNextSpawnY) {
  auto manager = makeManager();
  GameData& gameData = manager->getObjects()->gameData;
  EXPECT_FALSE(EnemyLogic::checkAddEnemies(*manager, 2999.9f));
  EXPECT_TRUE(EnemyLogic::checkAddEnemies(*manager, 3000));
  EXPECT_EQ(gameData.nextSpawnY, 4000);
  EXPECT_FALSE(EnemyLogic::checkAddEnemies(*manager, 3999.9f));
  EXPECT_TRUE(EnemyLogic::checkAddEnemies(*manager, 4000));
  EXPECT_EQ(gameData.nextSpawnY, 5000);
  // A lagging nextSpawnY makes every check spawn until it has caught up.
  EXPECT_TRUE(EnemyLogic::checkAddEnemies(*manager, 7000));
  EXPECT_TRUE(EnemyLogic::checkAddEnemies(*manager, 7048));
  EXPECT_TRUE(EnemyLogic::checkAddEnemies(*manager, 7096));
  EXPECT_FALSE(EnemyLogic::checkAddEnemies(*manager, 7144));
}

TEST_F(TrafficTest, LaneChoiceMarksExactlyTheWantedCountAndEveryPairOccurs) {
  std::set<std::pair<int, int>> pairs;
  for (int row = 0; row < 200; ++row) {
    LaneUses uses;
    DataHandler::initLaneUses(uses);
    EnemyLogic::setLaneUsesRandomly(uses, 2);
    std::vector<int> marked;
    for (const auto& [lane, used] : uses)
      if (used) marked.push_back(lane);
    // Has to stop the test on failure, since the next line indexes both entries.
    ASSERT_EQ(marked.size(), 2u);
    pairs.emplace(marked[0], marked[1]);
  }
  // Four lanes give 4 * 3 / 2 = 6 pairs. The lanes are visited in the same order for each row, so
  // a pair does not also turn up reversed.
  EXPECT_EQ(pairs.size(), 6u);

  for (const auto& [count, expected] : {std::pair{0, 0}, {1, 1}, {4, 4}, {7, 4}}) {
    LaneUses uses = taken({-2, 1});  // previous marks are overwritten
    EnemyLogic::setLaneUsesRandomly(uses, count);
    int marked = 0;
    for (const auto& [lane, used] : uses) marked += used ? 1 : 0;
    EXPECT_EQ(marked, expected) << count;
  }
}

// A source that answers 0 for ever (a replay's crafted numbers) draws the
// marked lanes every time: the lanes are drawn a bounded number of times and
// the row takes the other two, instead of the step never ending.
TEST_F(TrafficTest, ARowRedrawsItsLanesABoundedNumberOfTimes) {
  auto manager = makeManager();
  // The previous row, where a kind above 0 means the lane had a car: here -2 and -1. Zeros pick
  // just these two, as 0 mod 4 < 2 and 0 mod 3 < 1 mark them and then no mark is left to give.
  manager->getObjects()->gameData.carTypes = {{-2, 1}, {-1, 2}, {1, 0}, {2, 0}};
  QueuedRandom zeros;
  engine::ScopedRandomSource scope(zeros);
  ASSERT_TRUE(EnemyLogic::checkAddEnemies(*manager, 3000));
  // Four numbers a lane draw, then five a car of kind 1 (its kind, its model
  // twice, its place and its speed).
  EXPECT_EQ(zeros.drawn(), 4u * engine::kMaxDraws + 2 * 5);
  const CarsMap& cars = manager->getObjects()->cars;
  EXPECT_TRUE(cars.at(-2).empty());
  EXPECT_TRUE(cars.at(-1).empty());
  EXPECT_EQ(cars.at(1).size(), 1u);
  EXPECT_EQ(cars.at(2).size(), 1u);
}

TEST_F(TrafficTest, CarTypesMarkTheirLanes) {
  // The old mark on lane 2 must go: kind 0 counts as no car, so only lane -1 with its kind 3 ends
  // up marked.
  LaneUses uses = taken({2});
  EnemyLogic::convertCarTypesToLaneUses(uses, {{-2, 0}, {-1, 3}, {1, 0}, {2, 0}});
  EXPECT_EQ(uses, taken({-1}));
}

TEST_F(TrafficTest, RowDrawsLanesThenKindPlaceAndSpeedPerLane) {
  auto manager = makeManager();
  QueuedRandom queued;
  // Lanes -2 and 1 (r mod 4 = 0 < 2, r mod 3 = 2, r mod 2 = 0 < 1, r mod 1).
  queued.push({0, 2, 0, 0});
  // Lane -2: kind 2, offset +50, divisor 2.
  queued.push({1, 150, 0});
  // Lane 1: kind 1; width measured on car_1_2, offset -100, divisor 6; the record is car_1_1.
  queued.push({0, 1, 0, 4, 0});
  engine::ScopedRandomSource scope(queued);
  ASSERT_TRUE(EnemyLogic::checkAddEnemies(*manager, 3000.7f));
  // Both counts matter: 4 lane numbers, 3 for the car in lane -2 and 5 for the one in lane 1 make
  // 12, with none left over.
  EXPECT_EQ(queued.left(), 0u);
  EXPECT_EQ(queued.drawn(), 12u);

  const CarsMap& cars = manager->getObjects()->cars;
  ASSERT_EQ(cars.at(-2).size(), 1u);
  // The slot is the spawn y without its fraction, 3000.7 giving 3000, while the position keeps the
  // fraction.
  const CarData& left = cars.at(-2).at(3000);
  EXPECT_EQ(left.modelId, "car_2");
  // The lane's centre is -75 and half the room beside the car is (50 - 26) / 2 = 12. An offset of
  // +50 percent of that gives x = -69.
  EXPECT_EQ(left.position, engine::Vec2(-75 + 12 * 50 * 0.01f, 3000.7f));
  EXPECT_EQ(left.speed, 437.5f);
  EXPECT_EQ(left.size, engine::Size(26, 50));
  EXPECT_EQ(left.lane, -2);
  EXPECT_EQ(left.slot, 3000);

  ASSERT_EQ(cars.at(1).size(), 1u);
  const CarData& right = cars.at(1).at(3000);
  EXPECT_EQ(right.type, 1);
  EXPECT_EQ(right.modelId, "car_1_1");
  // The room comes from the width 22 of the model measured first: 25 - 14 = 11, at the left edge
  // of the lane.
  EXPECT_EQ(right.position.x, 25 - (50 - 22) * 0.5f);
  EXPECT_EQ(right.speed, 875.0f / 6);
  EXPECT_TRUE(cars.at(-1).empty());
  EXPECT_TRUE(cars.at(2).empty());
}

// The offset is the draw minus 100, in percent of half the room left beside the car. In the wide
// cases that half is (50 - 30) / 2 = 10, so draw 0 in lane 1 gives 25 - 10 = 15. In the narrow
// ones the player's 20 is taken off too, nothing remains and the car sits on the centre whatever
// is drawn.
TEST_F(TrafficTest, PlacementAcrossTheLane) {
  // Lane width 50, car width 30, player width 20: at level 2 the play is used up.
  Model3DManager::installSizeTable(
      {{"road_1_1", {200, 60}}, {"car_4", {30, 70}}, {"player_1", {20, 30}}});
  struct Case {
    int lane;
    bool narrow;
    std::uint32_t draw;
    float x;
  };
  const Case cases[] = {
      {-2, true, 0, -75},    {-1, true, 199, -25}, {1, true, 0, 25},
      {2, true, 150, 75},    {1, false, 0, 15},    {1, false, 199, 25 + 10 * 99 * 0.01f},
      {-2, false, 100, -75}, {-1, false, 0, -35},  {2, false, 150, 80},
  };
  for (const auto& c : cases) {
    QueuedRandom queued;
    queued.push({c.draw});
    // Declared after the queue, so it is destroyed first and does not outlive the numbers it
    // refers to.
    engine::ScopedRandomSource scope(queued);
    EXPECT_EQ(EnemyLogic::getPosition(4000, c.lane, 4, c.narrow), engine::Vec2(c.x, 4000))
        << "lane " << c.lane << " narrow " << c.narrow << " draw " << c.draw;
  }
}

TEST_F(TrafficTest, MeetingBucketKeys) {
  struct Case {
    float y, speed, scrolled;
    int key;
  };
  const Case cases[] = {
      {5000, 0, 2000, 50},      {5000, 437.5f, 2000, 80}, {5000, 175, 2000, 57},
      {1000, 437.5f, 2000, 20}, {5099, 0, 0, 50},         {-50, 0, -1000, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataHandler::calcLaneUsesKeyY(c.y, c.speed, c.scrolled), c.key)
        << c.y << " " << c.speed << " " << c.scrolled;
}

TEST_F(TrafficTest, ABucketKeepsALaneFree) {
  // A bucket counts as full from three lanes on, because one more car could then close the last
  // gap.
  const std::pair<LaneUses, bool> cases[] = {{taken({}), false},
                                             {taken({1}), false},
                                             {taken({1, 2}), false},
                                             {taken({-2, 1, 2}), true},
                                             {taken({-2, -1, 1, 2}), true}};
  for (const auto& [uses, full] : cases) EXPECT_EQ(DataHandler::willLaneUsesBecomeFull(uses), full);

  LaneUsesTable table;
  table[50] = taken({-2, 1});
  EXPECT_TRUE(DataHandler::addLaneUse(table, 2, 5000, 0, 2000));
  EXPECT_EQ(table[50], taken({-2, 1, 2}));
  // With three lanes taken the fourth is refused, and the bucket must come out unchanged.
  EXPECT_FALSE(DataHandler::addLaneUse(table, -1, 5000, 0, 2000));
  EXPECT_EQ(table[50], taken({-2, 1, 2}));
  // A missing bucket is created free.
  EXPECT_TRUE(DataHandler::addLaneUse(table, -1, 5100, 0, 2000));
  EXPECT_EQ(table[51], taken({-1}));
}

TEST_F(TrafficTest, RefusedCarIsLoggedAndNotCreatedButTheRowCounts) {
  auto manager = makeManager();
  GameData& gameData = manager->getObjects()->gameData;
  // Three lanes are taken already, so both barricades are refused, even the one in lane -2, which
  // is marked here itself.
  gameData.laneUses[30] = taken({-2, -1, 2});
  QueuedRandom queued;
  queued.push({0, 2, 0, 0});  // lanes -2 and 1
  queued.push({9, 0});        // lane -2: barricade, meets at 3000 (bucket 30): refused
  queued.push({9, 0});        // lane 1: barricade: refused as well
  engine::ScopedRandomSource scope(queued);
  engine::LogCapture capture;
  ASSERT_TRUE(EnemyLogic::checkAddEnemies(*manager, 3000));
  EXPECT_EQ(capture.lines(), (std::vector<std::string>(2, "you cannot put Car in this position.")));
  for (const auto& [lane, cars] : manager->getObjects()->cars) EXPECT_TRUE(cars.empty());
  // The due y advances although no car was made, so the same row is not tried again.
  EXPECT_EQ(gameData.nextSpawnY, 4000);
}

TEST_F(TrafficTest, BarricadeFreesItsLaneOnlyBeyondItsOwnBucket) {
  LaneUsesTable table;
  for (int key : {49, 50, 51, 60}) table[key] = taken({1, 2});
  // A barricade at y 5000 belongs to bucket 50. Lane 1 is cleared in the later buckets 51 and 60
  // only, and the marks of lane 2 stay throughout.
  DataHandler::resetLaneUsesAfterBarricade(table, 1, 5000, 2000);
  EXPECT_EQ(table[49], taken({1, 2}));
  EXPECT_EQ(table[50], taken({1, 2}));
  EXPECT_EQ(table[51], taken({2}));
  EXPECT_EQ(table[60], taken({2}));
}

// Bucket 20 begins at y 2000 and goes once the scrolled distance is strictly beyond that. Bucket
// 21 begins at 2100, so a second call at 2000.5 leaves it alone.
TEST_F(TrafficTest, ExpiryDropsOneEnteredBucketPerCall) {
  LaneUsesTable table{{20, taken({1})}, {21, taken({2})}};
  DataHandler::checkRemoveLaneUses(table, 2000);  // 2000 is not below 2000
  EXPECT_EQ(table.size(), 2u);
  DataHandler::checkRemoveLaneUses(table, 2000.5f);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_TRUE(table.contains(21));
  DataHandler::checkRemoveLaneUses(table, 2000.5f);
  EXPECT_EQ(table.size(), 1u);
  LaneUsesTable empty;
  DataHandler::checkRemoveLaneUses(empty, 1e6f);
  EXPECT_TRUE(empty.empty());
}

TEST_F(TrafficTest, LevelRisesByOneAtEachThreshold) {
  struct Case {
    float scrolled;
    int level;
    float interval;
  };
  // Each row is one call on the same state.
  const Case walk[] = {{8749.9f, 0, 1000}, {8750, 1, 700},      {26249.9f, 1, 700}, {30000, 2, 500},
                       {30000, 2, 500},    {104999.9f, 2, 500}, {105000, 3, 300},   {1e7f, 3, 300}};
  GameData gameData;
  DataHandler::initGameData(gameData);
  for (const auto& step : walk) {
    // Read before the call, which changes the level; the return value must be true exactly when it
    // moved.
    const int before = gameData.carIntervalMode;
    EXPECT_EQ(EnemyLogic::checkUpdateEnemyInterval(gameData, step.scrolled), step.level != before);
    EXPECT_EQ(gameData.carIntervalMode, step.level) << step.scrolled;
    EXPECT_EQ(gameData.carInterval, step.interval) << step.scrolled;
  }

  // A jump past two thresholds still gives one level per call, so 30000 needs two calls to get
  // from 0 to 2.
  GameData jump;
  DataHandler::initGameData(jump);
  EXPECT_TRUE(EnemyLogic::checkUpdateEnemyInterval(jump, 30000));
  EXPECT_EQ(jump.carIntervalMode, 1);
  EXPECT_TRUE(EnemyLogic::checkUpdateEnemyInterval(jump, 30000));
  EXPECT_EQ(jump.carIntervalMode, 2);
}

}  // namespace
