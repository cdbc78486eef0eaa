// The scripted runs' autopilot on the real game screen: it steers with the solver
// driver through the same controller touches a player makes.

#include "App/AutopilotTouches.h"

#include <gtest/gtest.h>

#include <set>

#include "Game/Manager/DataManager.h"
#include "GameScreenFixture.h"
#include "Scenes/GameScene.h"
#include "engine/base/Random.h"

namespace {

class AutopilotTest : public GameScreenFixture {
 protected:
  // The title, then a touch in the middle starts the run.
  DataManager& startRun() {
    show(GameScene::createScene(kGameModeNormal, false));
    advance(3);
    harness_.tap(1, {240, 160});
    step(2);
    DataManager* manager = runningGameManager();
    if (!manager) ADD_FAILURE() << "no run on the game screen";
    return *manager;
  }

  engine::SeededRandom random_{21};
  engine::ScopedRandomSource scope_{random_};
};

TEST_F(AutopilotTest, DrivesAMinuteThroughTheControllersWithoutACrash) {
  DataManager& manager = startRun();
  ASSERT_TRUE(manager.getIsTouchEnabled());
  AutopilotTouches autopilot;
  std::set<float> xs;
  bool pressedLeft = false;
  bool pressedRight = false;
  for (int frame = 0; frame < 90 * 60 && manager.getIsTouchEnabled(); ++frame) {
    autopilot.beforeFrame();
    pressedLeft = pressedLeft || manager.getIsLeftButtonPressed();
    pressedRight = pressedRight || manager.getIsRightButtonPressed();
    step();
    xs.insert(manager.getPlayer()->position.x);
  }
  autopilot.release();
  EXPECT_TRUE(manager.getIsTouchEnabled()) << "crashed at " << manager.getScrolled();
  EXPECT_GT(manager.getScrolled(), 50000);
  EXPECT_GE(manager.getObjects()->gameData.carIntervalMode, 2);
  EXPECT_TRUE(pressedLeft && pressedRight) << "the controllers were never both used";
  EXPECT_GT(xs.size(), 20u);
  EXPECT_FALSE(manager.getIsLeftButtonPressed() || manager.getIsRightButtonPressed());
}

TEST_F(AutopilotTest, LeavesTheControllersAloneWhileNoRunIsDriving) {
  show(GameScene::createScene(kGameModeNormal, false));
  AutopilotTouches autopilot;
  for (int frame = 0; frame < 90 * 3; ++frame) {
    autopilot.beforeFrame();
    step();
  }
  DataManager* manager = runningGameManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->getScrolled(), 0) << "the title was touched: the run started";
}

}  // namespace
