// The world's geometry contract: the sizes the catalogue measures from the
// generated model files must fit the way the run and the scenery strips place them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Game/Manager/Model3DManager.h"
#include "ModelAssets.h"
#include "engine/resources/FileUtils.h"

namespace {

using model_assets::boundsOf;

// Where the scenery strips put things (offsets from a strip's container).
constexpr float kLampInset =
    22.5f;  // lamps from the sidewalk's road edge, poles from its outer edge
constexpr float kNearRowX = 200, kFarRowX = 680;  // building rows from the ground's inner edge
// The ground is stretched by this factor along x, so its model width is multiplied by it before
// the far row is checked.
constexpr float kGroundScaleX = 5;
constexpr float kStandDepth = 5;     // lamps, poles and buildings stand at z = 5
constexpr float kSignInset = 22.5f;  // the sign pole outside the road edge
// From the pole's origin to the board's origin; the sign test adds it to the board's own box.
constexpr engine::Vec3 kBoardOffset{20.67f, -1.22f, 49.11f};
constexpr float kNarrowPlayFactor =
    0.6f;  // traffic level 2 keeps this much of a player width per side
constexpr float kTolerance = 1e-3f;

const std::vector<std::string> kRoads = {"road_1_1", "road_2_1", "road_1_3", "road_2_3"};
const std::vector<std::string> kCars = {"car_1_1", "car_1_2", "car_2", "car_3", "car_4", "car_5_1",
                                        "car_5_2", "car_6",   "car_7", "car_8", "car_9"};
const std::vector<std::string> kShops = {"convenience_1", "convenience_2", "fastfood_1",
                                         "fastfood_2",    "fastfood_3",    "gasstation"};
const std::vector<std::string> kRowPieces = {"building_1", "building_2", "building_3",
                                             "house_1",    "house_2",    "tree_1",
                                             "tree_2",     "tree_3"};  // both rows

// Holds one catalogue for the whole suite, set to find the generated files. Tests compare two
// sources: sizes as the catalogue reports them, through size(), and the vertex boxes read straight
// from the files, through boundsOf(). The sizes are enough for widths and lengths, while the boxes
// also show where a model lies relative to its origin.
class WorldRulesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({model_assets::modelFolder()});
    // The order matters: the singleton is dropped after the search path changes, so the instance
    // fetched next starts afresh under the new path instead of being one an earlier suite created.
    Model3DManager::destroyInstance();
    catalogue_ = Model3DManager::getInstance();
  }
  static void TearDownTestSuite() {
    // Dropped again so that a later suite does not inherit a catalogue set up for this folder.
    // catalogue_ must not be used after this.
    Model3DManager::destroyInstance();
    engine::FileUtils::getInstance().setSearchPaths(saved_);
  }

  // Seen from above: width runs across the road, and height is a model's length along it, not how
  // tall it stands.
  static engine::Size size(const std::string& name) { return catalogue_->getModelSize(name); }
  static float roadWidth() { return size("road_1_1").width; }
  static float laneWidth() { return roadWidth() / 4; }
  static float widestTraffic() {
    // The barricade is counted with the cars because it has to fit in a lane as they do.
    float widest = size("barricade").width;
    for (const auto& car : kCars) widest = std::max(widest, size(car).width);
    return widest;
  }
  static void expectCentredInXY(const std::string& name) {
    const auto box = boundsOf(name);
    EXPECT_NEAR(box.min.x, -box.max.x, kTolerance) << name;
    EXPECT_NEAR(box.min.y, -box.max.y, kTolerance) << name;
  }

  static inline Model3DManager* catalogue_ = nullptr;
  static inline std::vector<std::string> saved_;
};

// Many rules below are upper limits, which a size of zero would meet without proving anything.
TEST_F(WorldRulesTest, EveryListedModelIsMeasured) {
  for (const auto& name : Model3DManager::getModelList()) {
    EXPECT_GT(size(name).width, 0) << name;
    EXPECT_GT(size(name).height, 0) << name;
  }
}

TEST_F(WorldRulesTest, RoadPiecesShareOneSizeCentredOnXAndReachForwardFromTheirOrigin) {
  for (const auto& road : kRoads) {
    // Compared exactly, since roadWidth() takes road_1_1 as the measure for all four pieces.
    EXPECT_EQ(size(road), size("road_1_1")) << road;
    const auto box = boundsOf(road);
    EXPECT_NEAR(box.min.x, -box.max.x, kTolerance) << road;
    EXPECT_NEAR(box.min.y, 0, kTolerance) << road;
    EXPECT_NEAR(box.max.z, 0, kTolerance) << road << ": traffic drives on z = 0";
  }
}

TEST_F(WorldRulesTest, NarrowPlacementLeavesPlayAndThePlayerReachesEveryLane) {
  const float player = size("player_1").width;
  // The lane must hold the widest obstacle plus 0.6 of a player width on each side: for a player
  // 40 wide, 48 more than the obstacle.
  EXPECT_GT(laneWidth(), widestTraffic() + 2 * kNarrowPlayFactor * player);
  // The furthest the player's centre can go with its side still on the road. Lane centres lie half
  // a lane and one and a half lanes from the middle: on a road 400 wide the outer one is at 150,
  // and a player 40 wide reaches 180.
  const float maxX = roadWidth() / 2 - player / 2;
  EXPECT_GT(maxX, 0);
  EXPECT_GE(maxX, 1.5f * laneWidth()) << "the outer lanes' centres must be reachable";
}

TEST_F(WorldRulesTest, SidewalkAndGroundReachFromTheirOriginAndCarryTheStandDepth) {
  for (const std::string name : {"sidewalk_1", "sidewalk_2", "sidewalk_3", "ground"}) {
    const auto box = boundsOf(name);
    EXPECT_NEAR(box.min.x, 0, kTolerance) << name;
    EXPECT_NEAR(box.min.y, 0, kTolerance) << name;
    // The top surface has to meet the height at which lamps, poles and buildings are placed, or
    // they would float or sink.
    EXPECT_NEAR(box.max.z, kStandDepth, kTolerance) << name;
  }
  for (const std::string name : {"sidewalk_2", "sidewalk_3"})
    EXPECT_EQ(size(name), size("sidewalk_1"));
  // Lamps are inset from one edge and poles from the other. At a width of 60 they stand at 22.5
  // and 37.5; at 45 the two lines would meet.
  EXPECT_GT(size("sidewalk_1").width, 2 * kLampInset) << "lamps and poles must not cross";
}

TEST_F(WorldRulesTest, StreetLampStandsAtItsOriginWithTheArmOverTheRoad) {
  const auto box = boundsOf("streetlamp");
  // The lamp's origin is 22.5 inside the sidewalk, so the arm must reach at least that far towards
  // negative x.
  EXPECT_LE(box.min.x, -kLampInset) << "the lamp head reaches past the road edge";
  EXPECT_LT(box.max.x, kLampInset);
  EXPECT_LT(box.min.y, 0);
  EXPECT_GT(box.max.y, 0);
  for (const std::string name : {"streetlamp", "pole"})
    EXPECT_NEAR(boundsOf(name).min.z, 0, kTolerance) << name;
  expectCentredInXY("pole");
  // Half of the pole's width has to stay under its inset of 22.5, or it would stick out past the
  // sidewalk's outer edge.
  EXPECT_LT(size("pole").width, 2 * kLampInset);
}

TEST_F(WorldRulesTest, RowPiecesFitBetweenTheSidewalkTheOtherRowAndTheGroundEdge) {
  float widestNear = 0, widestFar = 0;
  // Shops join the near row alone, so the two rows get separate widest pieces.
  std::vector<std::string> near = kRowPieces;
  near.insert(near.end(), kShops.begin(), kShops.end());
  for (const auto& name : near) {
    expectCentredInXY(name);
    EXPECT_NEAR(boundsOf(name).min.z, 0, kTolerance) << name;
    EXPECT_LT(size(name).width, 300) << name;
    // The behind test adds building_1's length to a piece's centre: no piece may reach further.
    EXPECT_LE(size(name).height / 2, size("building_1").height) << name;
    widestNear = std::max(widestNear, size(name).width);
  }
  for (const auto& name : kRowPieces) widestFar = std::max(widestFar, size(name).width);
  // Pieces are centred on their row, so half the widest one reaches to each side. With a widest
  // near piece of 240 and far piece of 200, the near row covers 80 to 320 and the far row 580 to
  // 780, which the stretched ground must exceed.
  EXPECT_GT(kNearRowX - widestNear / 2, 0) << "near row reaches onto the sidewalk";
  EXPECT_LT(kNearRowX + widestNear / 2, kFarRowX - widestFar / 2) << "the rows overlap";
  EXPECT_LT(kFarRowX + widestFar / 2, kGroundScaleX * size("ground").width)
      << "far row past the ground";
}

TEST_F(WorldRulesTest, TrafficIsCentredWithCollisionCirclesCloseToItsShape) {
  for (const auto& car : kCars) {
    expectCentredInXY(car);
    EXPECT_NEAR(boundsOf(car).min.z, 0, kTolerance) << car;
    // Length over width: a car 50 wide has to be between 80 and 120 long.
    const float ratio = size(car).height / size(car).width;
    EXPECT_GE(ratio, 1.6f) << car;
    EXPECT_LE(ratio, 2.4f) << car;
  }
  expectCentredInXY("barricade");
  EXPECT_LT(size("barricade").height, size("barricade").width) << "the barricade is short";
  float widestCar = 0;
  for (const auto& car : kCars) widestCar = std::max(widestCar, size(car).width);
  // The barricade may be up to a fifth wider than the widest car.
  EXPECT_LE(size("barricade").width, 1.2f * widestCar);
}

TEST_F(WorldRulesTest, TrafficLightSpansTheRoadFromPostsOnTheSidewalks) {
  expectCentredInXY("trafficlight");
  const float width = size("trafficlight").width;
  EXPECT_GE(width, roadWidth());
  // Each end must land on a sidewalk: with a road of 400 and sidewalks of 60, the width may run
  // from 400 to just under 520.
  EXPECT_LT(width / 2, roadWidth() / 2 + size("sidewalk_1").width);
}

TEST_F(WorldRulesTest, SignBoardHangsBesideItsPoleOverTheRoadEdge) {
  const auto pole = boundsOf("signpole"), board = boundsOf("signboard");
  EXPECT_TRUE(pole.min.x < 0 && pole.max.x > 0 && pole.min.y < 0 && pole.max.y > 0)
      << "pole stands at its origin";
  EXPECT_NEAR(pole.min.z, 0, kTolerance);
  // The sign stands on the negative x side, so the road edge beside it is at minus half the road
  // width. The next two checks make the board straddle that edge, its outer side beyond the road
  // and its inner side above it.
  const float poleX = -(roadWidth() / 2 + kSignInset);
  EXPECT_LT(poleX + kBoardOffset.x + board.min.x, -roadWidth() / 2);
  EXPECT_GT(poleX + kBoardOffset.x + board.max.x, -roadWidth() / 2);
  // Both sides are measured from the pole's origin here, so the road width plays no part.
  EXPECT_GE(kBoardOffset.x + board.min.x, pole.max.x) << "the board cuts through the pole";
  EXPECT_GT(kBoardOffset.z + board.min.z, kStandDepth + 10) << "the board hangs above head height";
  EXPECT_LE(kBoardOffset.z + board.max.z, pole.max.z);
}

TEST_F(WorldRulesTest, ParkedCopFitsAcrossItsLane) {
  expectCentredInXY("cop");
  EXPECT_LE(size("cop").height, laneWidth()) << "turned across the lane, its length spans the lane";
  // The same proportions as the traffic, checked here because the cop is not in kCars.
  const float ratio = size("cop").height / size("cop").width;
  EXPECT_TRUE(ratio >= 1.6f && ratio <= 2.4f) << ratio;
}

TEST_F(WorldRulesTest, DamagePuffIsASmallBallAroundItsOrigin) {
  const auto box = boundsOf("damage_effect");
  for (const float extent : {box.extent().x, box.extent().y, box.extent().z}) {
    // Half the extent is the radius, so the puff measures 3 to 5 across on each axis.
    EXPECT_GE(extent / 2, 1.5f);
    EXPECT_LE(extent / 2, 2.5f);
  }
  EXPECT_NEAR(box.min.x + box.max.x, 0, kTolerance);
  EXPECT_NEAR(box.min.y + box.max.y, 0, kTolerance);
  // Centred in height as well, unlike the standing models, whose lowest point is at z = 0.
  EXPECT_NEAR(box.min.z + box.max.z, 0, kTolerance);
}

}  // namespace
