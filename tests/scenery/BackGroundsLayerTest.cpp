// The shape of the scenery tree: background types, where every container and
// strip sits, the chain that carries a strip's point to the objects layer, and
// the order in which one run step visits the strips.

#include "Game/Scenery/BackGroundsLayer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Game/Scenery/BuildingsLayer.h"
#include "Game/Scenery/CenterLayer.h"
#include "Game/Scenery/GroundLayer.h"
#include "Game/Scenery/InsideLayer.h"
#include "Game/Scenery/OutsideLayer.h"
#include "Game/Scenery/RoadLayer.h"
#include "Game/Scenery/StreetLampsLayer.h"
#include "SceneryTestSupport.h"
#include "engine/nodes/Sprite3D.h"

namespace {

using engine::Vec3;
using scenery_test::ChaseView;

class BackGroundsLayerTest : public scenery_test::SceneryTest {};

TEST_F(BackGroundsLayerTest, BackgroundTypeFollowsTheCharacter) {
  const int expected[] = {1, 2, 2, 1, 1, 2, 2, 3, 1, 3};
  for (int playerType = 1; playerType <= 10; ++playerType) {
    EXPECT_EQ(BackGroundsLayer::convertPlayerTypeToBackgroundType(playerType),
              expected[playerType - 1])
        << "character " << playerType;
  }
  EXPECT_EQ(BackGroundsLayer::create(8)->getBackgroundType(), 3);
}

struct Offsets {
  Vec3 position;
  float rotationZ;
};

Offsets offsetsAt(const BackGroundsLayer& root, int container, int strip) {
  const engine::Node* node = root.getChildByTag(container);
  if (node && strip >= 0) node = node->getChildByTag(strip);
  if (!node) return {{-9999, -9999, -9999}, 0};
  return {node->getPosition3D(), node->getRotation3D().z};
}

// Containers and strips are placed from the widths the catalogue gives, so a
// wider road or sidewalk moves everything beside it.
TEST_F(BackGroundsLayerTest, ContainersAndStripsSitWhereTheRoadAndSidewalkWidthsPutThem) {
  struct Case {
    float roadWidth;
    float sidewalkWidth;
  };
  for (const Case c :
       {Case{sizeOf("road_1_1").width, sizeOf("sidewalk_1").width}, Case{300, 100}}) {
    SCOPED_TRACE(testing::Message() << "road " << c.roadWidth << ", sidewalk " << c.sidewalkWidth);
    Model3DManager::SizeTable sizes = Model3DManager::getInstance()->getSizeTable();
    sizes["road_1_1"].width = c.roadWidth;
    sizes["sidewalk_1"].width = c.sidewalkWidth;
    Model3DManager::installSizeTable(sizes);
    const float rw = c.roadWidth;
    const float sw = c.sidewalkWidth;
    const float gw = sizeOf("ground").width * 5;

    auto root = BackGroundsLayer::create(1);
    struct Place {
      int container;
      int strip;  // -1: the container itself
      Vec3 position;
    };
    const Place places[] = {
        {1, -1, {0, 0, 0}},
        {2, -1, {rw / 2 - 1, 0, 0}},
        {4, -1, {rw / 2 + sw - 1, 0, 0}},
        {3, -1, {-rw / 2 + 1, 0, 0}},
        {5, -1, {-rw / 2 - sw + 1, 0, 0}},
        {1, 0, {0, 0, 0}},
        {1, 1, {0, 0, 0}},
        {1, 2, {-(rw / 2 + 22.5f), 0, 0}},
        {2, 0, {0, 0, 0}},
        {2, 1, {22.5f, 0, 5}},
        {2, 2, {sw - 22.5f, 0, 5}},
        {3, 0, {-sw, 0, 0}},
        {3, 1, {-22.5f, 0, 5}},
        {3, 2, {-(sw - 22.5f), 0, 5}},
        {4, 0, {0, 0, 0}},
        {4, 1, {200, 0, 5}},
        {4, 2, {680, 0, 5}},
        {5, 0, {-gw, 0, 0}},
        {5, 1, {-200, 0, 5}},
        {5, 2, {-680, 0, 5}},
    };
    for (const Place& p : places) {
      const Offsets at = offsetsAt(*root, p.container, p.strip);
      EXPECT_EQ(at.position, p.position) << "container " << p.container << " strip " << p.strip;
      EXPECT_EQ(at.rotationZ, 0) << "strips are never turned themselves";
    }
    for (int tag = 1; tag <= 5; ++tag) EXPECT_EQ(root->getChildByTag(tag)->getLocalZOrder(), tag);
  }
}

TEST_F(BackGroundsLayerTest, TheLeftSideTurnsItsLampsPolesAndBuildings) {
  auto root = BackGroundsLayer::create(1);
  const auto turnedOf = [&](int container, int strip) {
    const engine::Node* layer = root->getChildByTag(container)->getChildByTag(strip);
    return layer->getChildren().front()->getRotation3D().z;
  };
  for (const int strip : {1, 2}) {
    EXPECT_EQ(turnedOf(2, strip), 0);
    EXPECT_EQ(turnedOf(3, strip), 180);
    EXPECT_EQ(turnedOf(4, strip), 0);
    EXPECT_EQ(turnedOf(5, strip), 180);
  }
  const auto* nearRow = root->getChildByTag(4)->getChildByTag<BuildingsLayer>(1);
  const auto* farRow = root->getChildByTag(4)->getChildByTag<BuildingsLayer>(2);
  ASSERT_TRUE(nearRow && farRow);
  EXPECT_FALSE(nearRow->getIsFarRow());
  EXPECT_TRUE(farRow->getIsFarRow());
}

// A strip's point gains the offset of its strip, its container and the root
// on its way to the objects layer.
TEST_F(BackGroundsLayerTest, AStripPointReachesTheObjectsLayerAsAWorldPoint) {
  ChaseView view;
  auto root = BackGroundsLayer::create(1);
  root->setDelegate(&view);
  const float rw = sizeOf("road_1_1").width;
  const float sw = sizeOf("sidewalk_1").width;

  auto* lamps = root->getChildByTag(2)->getChildByTag<StreetLampsLayer>(1);
  ASSERT_NE(lamps, nullptr);
  const engine::Vec2 screen = lamps->projectPosition({0, 10, 0});
  ASSERT_EQ(view.projected.size(), 1u);
  EXPECT_EQ(view.projected.back(), (Vec3{rw / 2 - 1 + 22.5f, 10, 5}));

  auto* farRow = root->getChildByTag(5)->getChildByTag<BuildingsLayer>(2);
  ASSERT_NE(farRow, nullptr);
  farRow->projectPosition({1, 2, 3});
  EXPECT_EQ(view.projected.back(), (Vec3{-rw / 2 - sw + 1 - 680 + 1, 2, 3 + 5}));

  // The root's own position counts too, and the camera's answer comes back down.
  root->setPosition3D({0, 100, 0});
  const engine::Vec2 moved = lamps->projectPosition({0, 10, 0});
  EXPECT_EQ(view.projected.back(), (Vec3{rw / 2 - 1 + 22.5f, 110, 5}));
  EXPECT_GT(moved.y, screen.y) << "a point farther ahead shows higher on the screen";

  root->setDelegate(nullptr);
  EXPECT_EQ(lamps->projectPosition({0, 10, 0}), (engine::Vec2{0, 0}));
  EXPECT_EQ(view.projected.size(), 3u);
}

// One step asks each strip about its nearest piece once, containers in the
// order centre, right inside, right outside, left inside, left outside and
// strips by tag, which the x of each asked point shows.
TEST_F(BackGroundsLayerTest, OneStepAsksEveryStripOnceInContainerOrder) {
  ChaseView view;
  auto root = BackGroundsLayer::create(1);
  root->setDelegate(&view);
  const float rw = sizeOf("road_1_1").width;
  const float sw = sizeOf("sidewalk_1").width;
  const float gw = sizeOf("ground").width * 5;
  const float right = rw / 2 - 1;
  const float rightOut = rw / 2 + sw - 1;

  root->update(scenery_test::kStep, 0);
  std::vector<float> xs;
  for (const Vec3& p : view.projected) xs.push_back(p.x);
  EXPECT_THAT(xs, testing::ElementsAre(0, 0, -(rw / 2 + 22.5f),                           //
                                       right, right + 22.5f, right + sw - 22.5f,          //
                                       rightOut, rightOut + 200, rightOut + 680,          //
                                       -right - sw, -right - 22.5f, -right - sw + 22.5f,  //
                                       -rightOut - gw, -rightOut - 200, -rightOut - 680));
}

TEST_F(BackGroundsLayerTest, OnlyAddedBuildingsAskForTheCameraMask) {
  ChaseView view;
  auto root = BackGroundsLayer::create(4);
  root->setDelegate(&view);
  root->update(scenery_test::kStep, 0);
  EXPECT_EQ(view.objectsSetCalls, 0) << "the rows are full at the start";

  // Far enough on for the rows to want pieces, with the camera left behind so
  // that nothing is recycled either.
  root->update(scenery_test::kStep, 1000);
  EXPECT_EQ(view.objectsSetCalls, 1);
  EXPECT_TRUE(view.skyboxColors.empty()) << "the scenery leaves the sky alone";
}

// The pieces of the road, the sidewalks and the ground, as world boxes.
std::vector<engine::Aabb> floorPieces(const BackGroundsLayer& root) {
  std::vector<engine::Aabb> boxes;
  const std::pair<int, int> strips[] = {
      {BackGroundsLayer::kCenterTag, CenterLayer::kRoadTag},
      {BackGroundsLayer::kRightInsideTag, InsideLayer::kSidewalkTag},
      {BackGroundsLayer::kLeftInsideTag, InsideLayer::kSidewalkTag},
      {BackGroundsLayer::kRightOutsideTag, OutsideLayer::kGroundTag},
      {BackGroundsLayer::kLeftOutsideTag, OutsideLayer::kGroundTag}};
  for (const auto& [container, tag] : strips) {
    for (const auto& piece : root.getChildByTag(container)->getChildByTag(tag)->getChildren()) {
      if (const auto* model = dynamic_cast<const engine::Sprite3D*>(piece.get()))
        boxes.push_back(model->getAABB());
    }
  }
  return boxes;
}

// What the sky is told is hidden lies on the pieces, wherever the camera has
// driven the strips, and reaches as far ahead and aside as they do.
TEST_F(BackGroundsLayerTest, TheGroundCoverLiesOnTheFloorPiecesAsTheyAreRecycled) {
  ChaseView view;
  auto root = BackGroundsLayer::create(1);
  root->setDelegate(&view);
  const float outerEdge = sizeOf("road_1_1").width / 2 + sizeOf("sidewalk_1").width - 1 +
                          sizeOf("ground").width * GroundLayer::kWidthScale;
  float scrolled = 0;
  for (int step = 0; step <= 90 * 8; ++step) {
    scrolled += scenery_test::kDriveSpeed * scenery_test::kStep;
    view.follow(scrolled);
    root->update(scenery_test::kStep, scrolled);
    if (step % 45 != 0) continue;
    SCOPED_TRACE(testing::Message() << "step " << step);
    const engine::SkyCover cover = root->getGroundCover();
    ASSERT_TRUE(cover.set);
    const Vec3 low = cover.corners[0], high = cover.corners[2];
    EXPECT_EQ(cover.corners[1], (Vec3{high.x, low.y, low.z}));
    EXPECT_EQ(cover.corners[3], (Vec3{low.x, high.y, low.z}));
    EXPECT_NEAR(low.x, -outerEdge, 0.01f);
    EXPECT_NEAR(high.x, outerEdge, 0.01f);
    EXPECT_GT(high.y, scrolled + 2500);
    const std::vector<engine::Aabb> pieces = floorPieces(*root);
    for (float x = low.x; x <= high.x; x += (high.x - low.x) / 64) {
      for (float y = low.y; y <= high.y; y += (high.y - low.y) / 64) {
        const bool onAPiece = std::any_of(pieces.begin(), pieces.end(), [&](const engine::Aabb& b) {
          return x >= b.min.x && x <= b.max.x && y >= b.min.y && y <= b.max.y && low.z >= b.min.z &&
                 low.z <= b.max.z;
        });
        ASSERT_TRUE(onAPiece) << "no floor under " << x << ", " << y;
      }
    }
  }
}

TEST_F(BackGroundsLayerTest, TheCopIsParkedAcrossTheLeftInnerLane) {
  auto root = BackGroundsLayer::create(2);
  root->setCop();
  auto* road = root->getChildByTag(1)->getChildByTag<RoadLayer>(0);
  ASSERT_NE(road, nullptr);
  ASSERT_NE(road->getCop(), nullptr);
  EXPECT_EQ(road->getCop()->getPosition3D(), (Vec3{-road->getRoadWidth() * 0.25f, 0, 0}));
  EXPECT_EQ(road->getCop()->getRotation3D().z, 90);
  EXPECT_EQ(road->getCop()->getParent(), road);
}

}  // namespace
