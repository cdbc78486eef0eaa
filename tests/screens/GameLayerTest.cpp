/*
 * Checks where the game layer puts its touch controllers and their areas in a wide window, and
 * that the capture title is added once and can be removed. Each test shows the game and asks its
 * layer directly for rectangles and tagged children.
 */
#include "Game/Layers/GameLayer.h"

#include <gtest/gtest.h>

#include "GameScreenFixture.h"

namespace {

// A wide phone: 1136 x 640 pixels are 568 x 320 design units.
class WideGameLayerTest : public GameScreenFixture {
 protected:
  WideGameLayerTest() : GameScreenFixture(1136) {}
};

TEST_F(WideGameLayerTest, ControllersStandInTheLowerCornersAndTheirAreasReachTheSideEdges) {
  showGame();
  GameLayer& layer = gameLayer();
  const engine::Node* right = layer.getChildByTag(GameLayer::kRightControllerTag);
  EXPECT_FLOAT_EQ(right->getPositionX(), 481);
  EXPECT_FLOAT_EQ(right->getPositionY(), 40);
  const engine::Rect left = layer.getControllerRect(0);
  const engine::Rect rightArea = layer.getControllerRect(1);
  // The area runs from the screen edge to the controller's inner edge and is 160 of the 320 units
  // high.
  EXPECT_FLOAT_EQ(left.origin.x, 0);
  EXPECT_FLOAT_EQ(left.size.height, 160);
  EXPECT_FLOAT_EQ(left.getMaxX(),
                  layer.getChildByTag(GameLayer::kLeftControllerTag)->getBoundingBox().getMaxX());
  EXPECT_FLOAT_EQ(rightArea.getMaxX(), 568);
  EXPECT_FLOAT_EQ(rightArea.size.height, 160);
  // Index 0 is left and 1 is right; 2 names no controller and gives a default rectangle.
  EXPECT_EQ(layer.getControllerRect(2), engine::Rect());
  EXPECT_FALSE(right->isVisible());
}

TEST_F(WideGameLayerTest, TheCaptureTitleIsAddedOnceAtMostFiftyHigh) {
  showGame();
  GameLayer& layer = gameLayer();
  layer.showTitle();
  layer.showTitle();
  std::size_t titles = 0;
  for (const auto& c : layer.getChildren())
    if (c->getTag() == GameLayer::kTitleTag) ++titles;
  EXPECT_EQ(titles, 1u);
  // The extra 0.01 leaves room for rounding in the scaled height.
  EXPECT_LE(layer.getChildByTag(GameLayer::kTitleTag)->getBoundingBox().size.height, 50.01f);
  layer.hideTitle();
  EXPECT_FALSE(layer.getChildByTag(GameLayer::kTitleTag));
}

}  // namespace
