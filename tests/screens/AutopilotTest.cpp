// The scripted runs' autopilot on the real game screen: it steers with the solver
// driver through the same controller touches a player makes.

#include "App/AutopilotTouches.h"

#include <gtest/gtest.h>

#include <set>

#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "GameScreenFixture.h"
#include "Scenes/GameScene.h"
#include "engine/base/Random.h"
#include "engine/input/TouchInput.h"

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

// A window's frames: most of about a game step, some of two or three, as on a
// loaded machine; the run's steps are as long as the time since the last one.
// The autopilot still drives past the first mission (200 m) without a crash.
TEST_F(AutopilotTest, DrivesPastTheFirstMissionWhenTheFramesVary) {
  DataManager& manager = startRun();
  AutopilotTouches autopilot;
  const double frameSeconds[] = {0.0110, 0.0108, 0.0223, 0.0116, 0.0334, 0.0120, 0.0113};
  double driven = 0;
  for (std::size_t frame = 0; driven < 30 && manager.getIsTouchEnabled(); ++frame) {
    autopilot.beforeFrame();
    const double seconds = frameSeconds[frame % std::size(frameSeconds)];
    harness_.stepBy(seconds);
    driven += seconds;
  }
  autopilot.release();
  EXPECT_TRUE(manager.getIsTouchEnabled())
      << "crashed at " << manager.getScrolled() * 0.01f << " m";
  EXPECT_GT(manager.getScrolled() * 0.01f, 200);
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

namespace {

// A policy that always steers one way, so the presses it leads to are known.
class AutopilotPolicyTest : public GameScreenFixture {
 protected:
  void SetUp() override {
    show(GameScene::createScene(kGameModeNormal, false));
    game_ = harness_.director().getRunningScene()->getChildByTag<GameScene>(GameScene::kSceneTag);
    ASSERT_NE(game_, nullptr);
  }
  // Frames with the autopilot deciding before each, as the desktop runner does.
  void drive(AutopilotTouches& pilot, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 90 + 0.5); ++frame) {
      pilot.beforeFrame();
      step();
    }
  }
  // As a player starts: a touch on the title, which then fades.
  void start() {
    harness_.tap(9, {240, 160});
    advance(0.2);
    ASSERT_TRUE(game_->getIsGameStart());
  }
  DataManager& manager() const { return *runningGameManager(); }
  bool down(int id) const { return engine::TouchInput::instance().isDown(id); }

  int direction_ = PlayerLogic::kLeft;
  AutopilotTouches pilot_{[this](const DataManager&) { return direction_; }};
  GameScene* game_ = nullptr;
};

// It holds the controller its policy names, through the touch controller like
// a finger; a pause leaves the finger where it is, so the run steers on after
// the count-down; released, it lifts.
TEST_F(AutopilotPolicyTest, HoldsWhatThePolicySaysAndKeepsItThroughAPause) {
  drive(pilot_, 2);
  EXPECT_FALSE(down(AutopilotTouches::kLeftTouchId)) << "the title is no run";
  start();
  drive(pilot_, 0.1);
  EXPECT_TRUE(manager().getIsLeftButtonPressed());
  direction_ = PlayerLogic::kRight;
  drive(pilot_, 0.1);
  EXPECT_FALSE(manager().getIsLeftButtonPressed());
  EXPECT_TRUE(manager().getIsRightButtonPressed());

  game_->pauseGame();
  direction_ = PlayerLogic::kStraight;
  drive(pilot_, 0.5);
  EXPECT_TRUE(down(AutopilotTouches::kRightTouchId)) << "lifted under the pause overlay";
  game_->removeChildByTag(GameScene::kPauseTag);
  game_->resumeGame();
  direction_ = PlayerLogic::kRight;
  drive(pilot_, 0.1);
  EXPECT_TRUE(manager().getIsRightButtonPressed());
  direction_ = PlayerLogic::kStraight;
  drive(pilot_, 0.1);
  EXPECT_FALSE(manager().getIsRightButtonPressed()) << "the lift after the pause reaches the run";

  direction_ = PlayerLogic::kLeft;
  drive(pilot_, 0.1);
  pilot_.release();
  EXPECT_FALSE(manager().getIsLeftButtonPressed());
  EXPECT_FALSE(down(AutopilotTouches::kLeftTouchId));
}

// The policy is the autopilot's to choose: on one road, the dodge driver
// drives past the traffic that ends a run left straight.
TEST_F(AutopilotPolicyTest, TheDodgePolicyDrivesFurtherThanNoSteering) {
  auto distance = [this](AutopilotTouches* pilot) {
    engine::SeededRandom random(7);
    engine::ScopedRandomSource scope(random);
    show(GameScene::createScene(kGameModeNormal, false));
    game_ = harness_.director().getRunningScene()->getChildByTag<GameScene>(GameScene::kSceneTag);
    advance(2);
    start();
    for (int frame = 0; frame < 30 * 90 && !game_->getIsGameOver(); ++frame) {
      if (pilot) pilot->beforeFrame();
      step();
    }
    if (pilot) pilot->release();
    return game_->getScore();
  };
  const int straight = distance(nullptr);
  AutopilotTouches dodge(AutopilotTouches::dodgePolicy());
  const int dodging = distance(&dodge);
  EXPECT_GT(dodging, straight + 50) << "straight " << straight << " m, dodging " << dodging << " m";
}

}  // namespace
