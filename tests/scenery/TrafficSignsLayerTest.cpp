// The distance sign: where it stands for each place, which board it shows,
// and that it stays put once the last place has been passed.

#include "Game/Scenery/TrafficSignsLayer.h"

#include <gmock/gmock.h>

#include "SceneryTestSupport.h"
#include "engine/base/Log.h"

namespace {

using scenery_test::ChaseView;

class TrafficSignsLayerTest : public scenery_test::SceneryTest {};

// Gives an empty path when the board or its texture is absent, so the EndsWith checks fail with a
// message instead of following a null pointer.
std::string boardOf(const TrafficSignsLayer& layer) {
  const auto* board = layer.getSign()->getBoard();
  return board && board->getTexture() ? board->getTexture()->getPath() : "";
}

TEST_F(TrafficSignsLayerTest, TheSignStartsAtTheStartWithItsBoardOverTheRoadEdge) {
  auto layer = TrafficSignsLayer::create();
  ASSERT_NE(layer->getSign(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  // Place 1 stands 1000 units down the road, which is 10 m at the 100 units a metre used for the
  // later places.
  EXPECT_EQ(layer->getSign()->getPosition3D(), (engine::Vec3{0, 1000, 0}));
  EXPECT_EQ(layer->getPlace(), 1);
  EXPECT_THAT(layer->getSign()->getTexture()->getPath(), testing::EndsWith("signpole_uv.png"));
  ASSERT_NE(layer->getSign()->getBoard(), nullptr);
  // The board hangs on the pole as its child, so its position is relative to the sign and it moves
  // along with it.
  EXPECT_EQ(layer->getSign()->getBoard()->getParent(), layer->getSign());
  EXPECT_EQ(layer->getSign()->getBoard()->getPosition3D(), (engine::Vec3{20.67f, -1.22f, 49.11f}));
  EXPECT_THAT(boardOf(*layer), testing::EndsWith("signboard_1_uv.png"));
}

// Each time the camera has passed it, the sign moves on to the next mission
// distance and shows its board; after place 8 it stays behind for good.
TEST_F(TrafficSignsLayerTest, PassedSignsMoveOnThroughTheEightPlaces) {
  ChaseView view;
  auto layer = TrafficSignsLayer::create();
  layer->setDelegate(&view);
  layer->update(scenery_test::kStep, 0);
  EXPECT_EQ(layer->getSign()->getPositionY(), 1000) << "not yet passed";

  // Entry place - 2 belongs to that place: place 2 is 200 m, so the sign goes to y 20000; place 8
  // is 1500 m, y 150000.
  const float metres[] = {200, 350, 500, 700, 1000, 1200, 1500};
  for (int place = 2; place <= 8; ++place) {
    const float passed = layer->getSign()->getPositionY();
    view.follow(passed + 300);
    layer->update(scenery_test::kStep, passed + 300);
    EXPECT_EQ(layer->getPlace(), place);
    EXPECT_EQ(layer->getSign()->getPositionY(), 100 * metres[place - 2]) << "place " << place;
    EXPECT_THAT(boardOf(*layer),
                testing::EndsWith("signboard_" + std::to_string(place) + "_uv.png"));
    // The camera has not moved but the sign is now far ahead, so one pass may advance the place
    // only once.
    layer->update(scenery_test::kStep, passed + 300);
    EXPECT_EQ(layer->getPlace(), place) << "a sign ahead again stays";
  }

  view.follow(150300);
  // A hundred updates from beyond the last sign would expose a count that kept climbing or a sign
  // that jumped again.
  for (int step = 0; step < 100; ++step) layer->update(scenery_test::kStep, 150300);
  EXPECT_EQ(layer->getPlace(), 9) << "past the last place the count stops";
  EXPECT_EQ(layer->getSign()->getPositionY(), 150000);
  EXPECT_THAT(boardOf(*layer), testing::EndsWith("signboard_8_uv.png"));
}

TEST_F(TrafficSignsLayerTest, WithoutThePoleModelThereIsNoSign) {
  engine::LogCapture log;
  // With no folder to search, the pole model cannot be found; TearDown puts the saved paths back
  // for later tests.
  engine::FileUtils::getInstance().setSearchPaths({});
  EXPECT_EQ(TrafficSignSprite::create(1), nullptr);
  auto layer = TrafficSignsLayer::create();
  EXPECT_EQ(layer->getSign(), nullptr);
  EXPECT_FALSE(layer->update(scenery_test::kStep, 5000));
  EXPECT_TRUE(log.contains("sign pole"));
}

}  // namespace
