/*
 * Exercises the helpers that keep a run's records: filling ObjectsData with its lanes, storing and
 * erasing cars by lane and slot, naming and sizing models, and looking up a car's rectangle.
 * Records are built locally in the tests that need them, so no test depends on another's data.
 * RunFixture installs the size table before each test, destroys the Model3DManager afterwards and
 * supplies makeCar and a seeded random source. Where a report is expected, or silence, a
 * LogCapture must be alive before the call that is judged.
 */
#include <gtest/gtest.h>

#include <set>

#include "Game/Model/DataHandler.h"
#include "Game/Model/GameTypes.h"
#include "Game/Model/ObjectsHandler.h"
#include "RunFixture.h"
#include "engine/base/Log.h"

namespace {

using RecordsTest = RunFixture;

TEST_F(RecordsTest, InitialisedObjectsHaveFourEmptyLanesAndLevelZero) {
  ObjectsData data;
  EXPECT_TRUE(DataHandler::initObjectsData(data));
  ASSERT_EQ(data.cars.size(), 4u);
  for (int lane : kLanes) {
    // Must be an ASSERT: the at() calls below throw for a missing lane.
    ASSERT_TRUE(data.cars.contains(lane));
    EXPECT_TRUE(data.cars.at(lane).empty());
    EXPECT_EQ(data.gameData.carTypes.at(lane), kCarTypeNone);
  }
  EXPECT_EQ(data.gameData.carTypes.size(), 4u);
  EXPECT_TRUE(data.gameData.laneUses.empty());
  EXPECT_EQ(data.gameData.nextSpawnY, 3000);
  EXPECT_EQ(data.gameData.carIntervalMode, 0);
  EXPECT_EQ(data.gameData.carInterval, 1000);
}

TEST_F(RecordsTest, InitialisingAgainKeepsWhatIsThere) {
  CarsMap cars;
  // Lane 1 is already occupied, so the set-up may only add the other three lanes, taking the map
  // from one entry to four.
  cars[1][500] = makeCar(1, 500, 2, {25, 500}, {26, 50}, 175);
  DataHandler::initCarsMap(cars);
  EXPECT_EQ(cars.size(), 4u);
  ASSERT_EQ(cars[1].size(), 1u);
  EXPECT_EQ(cars[1].at(500).speed, 175);

  LaneUses uses{{-1, true}};
  DataHandler::initLaneUses(uses);
  EXPECT_EQ(uses, (LaneUses{{-2, false}, {-1, true}, {1, false}, {2, false}}));

  CarTypes types{{2, 7}};
  DataHandler::initCarTypes(types);
  EXPECT_EQ(types.at(2), 7);
  EXPECT_EQ(types.at(-2), 0);
}

TEST_F(RecordsTest, InsertKeepsTheFirstCarOfASlotAndEraseKeepsTheLane) {
  ObjectsData data;
  DataHandler::initObjectsData(data);
  // The two cars differ in type, so finding type 3 afterwards shows that the refused insert left
  // the stored car alone.
  const CarData first = makeCar(-1, 3000, 3, {-25, 3000}, {28, 60}, 219);
  const CarData second = makeCar(-1, 3000, 4, {-30, 3000}, {30, 70}, 145);
  EXPECT_TRUE(DataHandler::insert(data, first, -1, 3000));
  EXPECT_FALSE(DataHandler::insert(data, second, -1, 3000));
  EXPECT_EQ(data.cars.at(-1).at(3000).type, 3);

  DataHandler::erase(data, -1, 2999);  // not stored: nothing happens
  EXPECT_EQ(data.cars.at(-1).size(), 1u);
  DataHandler::erase(data, -1, 3000);
  // The lane's key has to outlive its last car, or at() on that lane would throw.
  ASSERT_TRUE(data.cars.contains(-1));
  EXPECT_TRUE(data.cars.at(-1).empty());
}

TEST_F(RecordsTest, InsertCreatesAMissingLane) {
  ObjectsData data;
  // Without initObjectsData there is no entry for lane 2, so insert has to add the lane before it
  // can fill the slot.
  EXPECT_TRUE(DataHandler::insert(data, makeCar(2, 10, 2, {}, {}, 0), 2, 10));
  EXPECT_EQ(data.cars.at(2).size(), 1u);
}

TEST_F(RecordsTest, ModelNamesByKind) {
  // Kinds 1 and 5 are left out because their names have two variants, tested below; 11 and -1 lie
  // just outside the named range.
  const std::pair<int, const char*> fixed[] = {
      {0, ""},      {2, "car_2"}, {3, "car_3"},      {4, "car_4"}, {6, "car_6"}, {7, "car_7"},
      {8, "car_8"}, {9, "car_9"}, {10, "barricade"}, {11, ""},     {-1, ""}};
  std::set<std::string> answered;
  for (const auto& [type, name] : fixed) {
    EXPECT_EQ(DataHandler::getModelIDWithType(type), name) << type;
    if (*name) answered.insert(name);
  }

  for (int kind : {1, 5}) {
    std::set<std::string> seen;
    // The fixture's seed makes these draws repeat from run to run, and 64 of them are ample for
    // both variants to turn up.
    for (int i = 0; i < 64; ++i) seen.insert(DataHandler::getModelIDWithType(kind));
    const std::string base = "car_" + std::to_string(kind) + "_";
    EXPECT_EQ(seen, (std::set<std::string>{base + "1", base + "2"}));
    answered.insert(seen.begin(), seen.end());
  }
  // The list a view loads ahead is every id a kind answers, no more.
  const auto listed = DataHandler::getCarModelIDs();
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), answered);
  // Comparing sets hides duplicates, so the lengths must agree too: eight fixed names and four
  // variants make 12.
  EXPECT_EQ(listed.size(), answered.size()) << "an id listed twice";
}

TEST_F(RecordsTest, VariantIsTheLowBitOfOneDraw) {
  QueuedRandom queued;
  // The variant is the low bit plus one: 6 is even and gives suffix 1, 7 is odd and gives suffix
  // 2.
  queued.push({6, 7});
  engine::ScopedRandomSource scope(queued);
  EXPECT_EQ(DataHandler::getModelIDWithType(5), "car_5_1");
  EXPECT_EQ(DataHandler::getModelIDWithType(1), "car_1_2");
  // QueuedRandom also counts draws made after it runs empty, so 2 proves one draw per name.
  EXPECT_EQ(queued.drawn(), 2u);
}

TEST_F(RecordsTest, ObjectDataTakesItsSizeFromTheCatalogue) {
  CarData car = makeCar(1, 1, 0, {4, 5}, {}, 100);
  car.isPassed = true;
  DataHandler::initObjectData(car, 10);
  EXPECT_EQ(car.modelId, "barricade");
  EXPECT_EQ(car.size, engine::Size(34, 14));
  EXPECT_FALSE(car.isPassed);
  EXPECT_EQ(car.position, engine::Vec2(4, 5));  // untouched
  EXPECT_EQ(DataHandler::getObjectsAnchor(car), engine::Vec2(0.5f, 0.5f));

  engine::LogCapture capture;  // kind 0: no model, the catalogue reports the empty name
  DataHandler::initObjectData(car, 0);
  EXPECT_EQ(car.modelId, "");
  EXPECT_EQ(car.size, engine::Size(0, 0));
  // The two spaces in the text are where the empty model name was put in.
  EXPECT_TRUE(capture.contains("model  is not found !!"));
}

TEST_F(RecordsTest, RectangleOriginIsTheCarCentre) {
  ObjectsData data;
  DataHandler::initObjectsData(data);
  const CarData car = makeCar(1, 500, 2, {10, 500}, {20, 40}, 0);
  DataHandler::insert(data, car, 1, 500);
  // A corner origin would give (0, 480) for this car; the Rect keeps the centre (10, 500), so code
  // using it must not treat the origin as a corner.
  EXPECT_EQ(ObjectsHandler::getObjectRect(car), engine::Rect(10, 500, 20, 40));

  engine::LogCapture capture;
  // The identifier reads as kind, lane, slot. An absent slot (501) or lane (3) yields an empty
  // Rect without any log line.
  EXPECT_EQ(ObjectsHandler::getRectWithIdentifier(data, {1, 1, 500}),
            engine::Rect(10, 500, 20, 40));
  EXPECT_EQ(ObjectsHandler::getRectWithIdentifier(data, {1, 1, 501}), engine::Rect());
  EXPECT_EQ(ObjectsHandler::getRectWithIdentifier(data, {1, 3, 500}), engine::Rect());
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(RecordsTest, UnknownRecordKindAssertsFromTheKindWalk) {
  ObjectsData data;
  DataHandler::initObjectsData(data);
  DataHandler::insert(data, makeCar(1, 500, 2, {10, 500}, {20, 40}, 0), 1, 500);
  // Lane and slot name a stored car, so only the kind, on either side of the valid 1, can make the
  // lookup fail.
  for (int kind : {0, 2}) {
    engine::LogCapture capture;
    EXPECT_EQ(ObjectsHandler::getRectWithIdentifier(data, {kind, 1, 500}), engine::Rect());
    const auto asserts = capture.lines(engine::LogLevel::Assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("Assert failed: getRectWithIdentifier something is wrong..."),
              std::string::npos);
    EXPECT_NE(asserts[0].find("Classes/Game/Model/ObjectIdentifierModel"), std::string::npos);
    EXPECT_NE(asserts[0].find("getRectWithIdentifierRec"), std::string::npos);
  }
}

TEST_F(RecordsTest, CharacterNames) {
  EXPECT_STREQ(getPlayerDisplayName(1), "白バイ隊員");
  EXPECT_STREQ(getPlayerDisplayName(9), "パッパーくん");
  EXPECT_STREQ(getPlayerDisplayName(10), "おっさん");
  // EXPECT_STREQ tells null from an empty string, so an unknown character must yield a real, empty
  // one.
  EXPECT_STREQ(getPlayerDisplayName(11), "");
  EXPECT_EQ(getPlayerModelBaseName(7), "player_7");
}

TEST_F(RecordsTest, ConversionsCarryOnlyTheGameDataKey) {
  ObjectsData data;
  DataHandler::initObjectsData(data);
  // The old key must vanish: the conversion replaces the map's contents instead of adding to them.
  engine::ValueMap map{{"stale", engine::Value(1)}};
  DataHandler::convertObjectsDataToMap(data, map);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_TRUE(map.at("0").asValueMap().empty());

  data.gameData.nextSpawnY = 1234;
  DataHandler::convertMapToObjectsData(map, data);
  EXPECT_EQ(data.gameData.nextSpawnY, 1234);  // nothing is read back
}

}  // namespace
