/*
 * Checks how InputLayer turns raw finger touches into began, moved and ended reports for two
 * controller areas, and how ControllerSprite shows a press. The Reports delegate supplies the two
 * areas and writes each report into a log, which the tests compare with the expected sequence
 * after driving touches through the harness. The layer also keeps the finger ids pressing each
 * area, and these must shrink again when a finger is lifted or cancelled.
 */
#include "Game/Layers/InputLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Layers/ControllerSprite.h"
#include "GameScreenFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Writes down every report as "began 0", "ended 1" ...
class Reports : public InputLayerDelegate {
 public:
  std::vector<std::string> log;
  // The areas span x 0 to 120 and 200 to 320, both up to y 284, which leaves a dead strip between
  // them and nothing above.
  Rect rects[2] = {Rect(0, 0, 120, 284), Rect(200, 0, 120, 284)};

  void touchBegan(int index) override { log.push_back("began " + std::to_string(index)); }
  void touchMoved(int index) override { log.push_back("moved " + std::to_string(index)); }
  void touchEnded(int index) override { log.push_back("ended " + std::to_string(index)); }
  Rect getControllerRect(int index) override { return rects[index]; }
};

class InputLayerTest : public GameScreenFixture {
 protected:
  // The delegate has to be set before setControllerRect, since the areas come from it. The running
  // scene keeps the layer alive once the local pointer is gone, so the returned reference holds
  // while that scene runs.
  InputLayer& showLayer(InputLayerDelegate* delegate) {
    auto layer = InputLayer::create();
    layer->setDelegate(delegate);
    layer->setControllerRect();
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    show(scene);
    return *layer;
  }
  Reports reports_;
};

TEST_F(InputLayerTest, ATouchBeginsTheControllerWhoseAreaHoldsItEdgesIncluded) {
  struct Case {
    Vec2 point;
    std::vector<std::string> reports;
  };
  // The first two points are opposite corners of the left area. The silent ones lie in the gap
  // (160), above the areas (300 over 284) and one unit past the right edge (321 over 320).
  const Case cases[] = {
      {{120, 284}, {"began 0", "ended 0"}},
      {{0, 0}, {"began 0", "ended 0"}},
      {{200, 10}, {"began 1", "ended 1"}},
      {{160, 100}, {}},
      {{100, 300}, {}},
      {{321, 10}, {}},
  };
  showLayer(&reports_);
  for (const Case& c : cases) {
    reports_.log.clear();
    harness_.tap(1, c.point);
    EXPECT_EQ(reports_.log, c.reports) << c.point.x << "," << c.point.y;
  }
}

TEST_F(InputLayerTest, SlidingFingersMoveBetweenTheControllers) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // began, moves..., ended at the last point
    std::vector<std::string> reports;
  };
  // Crossing from one area to the other ends the first before the second begins and gives no moved
  // report. A finger that starts outside begins a controller when it slides in, and after sliding
  // out its lifting reports nothing more.
  const Case cases[] = {
      {"left to right", {{50, 50}, {250, 50}}, {"began 0", "ended 0", "began 1", "ended 1"}},
      {"from outside into the left", {{160, 100}, {50, 50}}, {"began 0", "ended 0"}},
      {"within the left, then out",
       {{50, 50}, {60, 60}, {160, 100}},
       {"began 0", "moved 0", "ended 0"}},
  };
  showLayer(&reports_);
  for (const Case& c : cases) {
    reports_.log.clear();
    harness_.touchBegan(1, c.path.front());
    for (std::size_t i = 1; i < c.path.size(); ++i) harness_.touchMoved(1, c.path[i]);
    harness_.touchEnded(1, c.path.back());
    EXPECT_EQ(reports_.log, c.reports) << c.name;
  }
}

TEST_F(InputLayerTest, EachFingerIsItsOwnPressAndALostFingerIsReleased) {
  InputLayer& layer = showLayer(&reports_);
  harness_.touchBegan(1, {250, 50});
  harness_.touchBegan(2, {260, 60});
  // Both points are in the right area, so the second finger reports its own began although the
  // controller is already pressed.
  EXPECT_EQ(reports_.log, (std::vector<std::string>{"began 1", "began 1"}));
  EXPECT_EQ(layer.getTouchIds(1), (std::vector<int>{1, 2}));
  harness_.touchEnded(1, {250, 50});
  EXPECT_EQ(layer.getTouchIds(1), (std::vector<int>{2}));
  // The window lost focus with the finger down: the press must not outlive it.
  harness_.touchCancelled(2, {260, 60});
  EXPECT_TRUE(layer.getTouchIds(1).empty());
  // A cancelled touch is reported to the delegate as an ordinary end.
  EXPECT_EQ(reports_.log.back(), "ended 1");
}

TEST_F(InputLayerTest, WithoutADelegateNoAreaExistsAndNothingIsRecorded) {
  InputLayer& layer = showLayer(nullptr);
  EXPECT_EQ(layer.getControllerRect(0), Rect());
  EXPECT_EQ(layer.getControllerRect(1), Rect());
  // With the areas of Reports this point would be inside the left one.
  harness_.touchBegan(1, {50, 50});
  EXPECT_TRUE(layer.getTouchIds(0).empty());
}

TEST_F(InputLayerTest, AControllerPictureIsGreyWhilePressedAndWhiteAgainAfter) {
  auto sprite = ControllerSprite::create("main_controller_l.png");
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->getIsActive());
  sprite->deactivate();
  EXPECT_FALSE(sprite->getIsActive());
  EXPECT_EQ(sprite->getColor(), (engine::Color3B{166, 166, 166}));
  sprite->activate();
  EXPECT_TRUE(sprite->getIsActive());
  EXPECT_EQ(sprite->getColor(), (engine::Color3B{255, 255, 255}));
  // An unknown frame name yields a null pointer, not an empty picture.
  EXPECT_FALSE(ControllerSprite::create("no_such_frame.png"));
}

}  // namespace
