#include "App/Autopilot.h"

#include <gtest/gtest.h>

#include "Game/Layers/GameLayer.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "GameScreenFixture.h"
#include "Scenes/GameScene.h"
#include "engine/base/Random.h"
#include "engine/input/TouchInput.h"

namespace {

// A policy that always steers one way, so the presses it leads to are known.
class AutopilotTest : public GameScreenFixture {
 protected:
  void SetUp() override {
    show(GameScene::createScene(kGameModeNormal, false));
    game_ = harness_.director().getRunningScene()->getChildByTag<GameScene>(GameScene::kSceneTag);
    ASSERT_NE(game_, nullptr);
  }
  // Frames with the autopilot deciding before each, as the desktop runner does.
  void drive(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 90 + 0.5); ++frame) {
      pilot_.step();
      step();
    }
  }
  // As a player starts: a touch on the title, which then fades.
  void start() {
    harness_.tap(9, {240, 160});
    advance(0.2);
    ASSERT_TRUE(game_->getIsGameStart());
  }
  DataManager& manager() const { return *game_->getGameLayer()->getManager(); }

  int direction_ = PlayerLogic::kLeft;
  Autopilot pilot_{[this](const DataManager&) { return direction_; }};
  GameScene* game_ = nullptr;
};

// Before the run starts, while paused and once switched off it holds nothing;
// while the run is on, it holds the controller its policy names, through the
// touch controller like a finger.
TEST_F(AutopilotTest, HoldsTheControllersOnlyWhileTheRunAnswers) {
  pilot_.setEnabled(true);
  drive(2);
  EXPECT_FALSE(manager().getIsLeftButtonPressed()) << "the title is no run";
  EXPECT_FALSE(engine::TouchInput::instance().isDown(Autopilot::kLeftTouchId));

  start();
  drive(0.1);
  EXPECT_TRUE(manager().getIsLeftButtonPressed());
  EXPECT_TRUE(engine::TouchInput::instance().isDown(Autopilot::kLeftTouchId));
  direction_ = PlayerLogic::kRight;
  drive(0.1);
  EXPECT_FALSE(manager().getIsLeftButtonPressed());
  EXPECT_TRUE(manager().getIsRightButtonPressed());

  game_->pauseGame();
  drive(0.1);
  EXPECT_FALSE(engine::TouchInput::instance().isDown(Autopilot::kRightTouchId));
  game_->resumeGame();
  game_->removeChildByTag(GameScene::kPauseTag);
  drive(0.1);
  EXPECT_TRUE(manager().getIsRightButtonPressed()) << "it presses again after the pause";

  pilot_.setEnabled(false);
  drive(0.1);
  EXPECT_FALSE(manager().getIsRightButtonPressed());
  EXPECT_FALSE(engine::TouchInput::instance().isDown(Autopilot::kRightTouchId));
}

// On the same road, the dodge policy drives past the traffic that ends a run
// left straight.
TEST_F(AutopilotTest, TheDodgePolicyDrivesFurtherThanNoSteering) {
  auto distance = [this](Autopilot* pilot) {
    engine::SeededRandom random(7);
    engine::ScopedRandomSource scope(random);
    show(GameScene::createScene(kGameModeNormal, false));
    game_ = harness_.director().getRunningScene()->getChildByTag<GameScene>(GameScene::kSceneTag);
    advance(2);
    start();
    for (int frame = 0; frame < 30 * 90 && !game_->getIsGameOver(); ++frame) {
      if (pilot) pilot->step();
      step();
    }
    return game_->getScore();
  };
  const int straight = distance(nullptr);
  Autopilot dodge(Autopilot::dodgePolicy());
  dodge.setEnabled(true);
  const int dodging = distance(&dodge);
  EXPECT_GT(dodging, straight + 50) << "straight " << straight << " m, dodging " << dodging << " m";
}

}  // namespace
