#include "App/AutopilotTouches.h"

#include <algorithm>
#include <cmath>

#include "Game/Driver/DodgeDriver.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/Model3DManager.h"
#include "Scenes/GameControls.h"
#include "Scenes/GameScene.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"

namespace {

GameScene* runningGameScene() {
  return GameScene::inScene(engine::Director::getInstance().getRunningScene());
}

// Whether the run stands still under a pause: a finger left on a controller
// then stays there, as a player's would (a lift would not reach the run).
bool pausedRun(const GameScene& game) {
  return game.getState() == GameScene::State::Paused || engine::Director::getInstance().isPaused();
}

}  // namespace

DataManager* runningGameManager() {
  GameScene* game = runningGameScene();
  GameLayer* layer = game ? game->getGameLayer() : nullptr;
  return layer ? layer->getManager() : nullptr;
}

AutopilotTouches::Policy AutopilotTouches::dodgePolicy() {
  const float laneWidth = Model3DManager::getInstance()->getModelSize("road_1_1").width / 4;
  auto driver = std::make_shared<DodgeDriver>(laneWidth);
  return [driver](const DataManager& manager) { return driver->chooseDirection(manager); };
}

int AutopilotTouches::chooseDirection(const DataManager& manager, float lastStepSeconds) {
  if (policy_) return policy_(manager);
  if (&manager != manager_ || !solver_) {
    manager_ = &manager;
    solver_ = std::make_unique<SolverDriver>(kStep, manager.getMaxX());
    longestStep_ = 0;
  }
  if (manager.getScrolled() != lastScrolled_) {
    lastScrolled_ = manager.getScrolled();
    longestStep_ = std::max(longestStep_ * kLongestStepDecay, lastStepSeconds);
    // A plan holds only while the run steps as it was made for.
    if (lastStepSeconds > 0 && std::abs(lastStepSeconds - kStep) > kStep * 1e-3f)
      solver_->forgetPlan();
  }
  const float beyond = std::max(0.0f, longestStep_ - kStep);
  solver_->setClearance(kClearanceShare * std::abs(manager.getPlayer()->velocity.y) * beyond);
  return solver_->chooseDirection(manager);
}

void AutopilotTouches::beforeFrame() {
  GameScene* game = runningGameScene();
  GameLayer* layer = game ? game->getGameLayer() : nullptr;
  const DataManager* manager = layer ? layer->getManager() : nullptr;
  if (!manager || !layer->getIsInputEnabled() || !manager->getIsTouchEnabled() ||
      manager->getIsInMovie()) {
    release();
    return;
  }
  if (pausedRun(*game)) return;
  const int direction = chooseDirection(*manager, layer->getLastStepSeconds());
  hold(direction == PlayerLogic::kLeft, direction == PlayerLogic::kRight, manager);
}

void AutopilotTouches::release() {
  hold(false, false, nullptr);
}

// One finger a controller; lifting before pressing so the last one pressed wins,
// as it does for a player. A finger the game did not take (its press came while
// the controllers did not answer) is lifted and put down again.
void AutopilotTouches::hold(bool left, bool right, const DataManager* manager) {
  const bool leftTaken = !manager || manager->getIsLeftButtonPressed();
  const bool rightTaken = !manager || manager->getIsRightButtonPressed();
  const bool liftLeft = left_ && (!left || !leftTaken);
  const bool liftRight = right_ && (!right || !rightTaken);
  const engine::Size winSize = engine::Director::getInstance().getWinSize();
  auto& touches = engine::TouchInput::instance();
  if (liftLeft) touches.ended(kLeftTouchId, GameControls::leftControllerPoint(winSize));
  if (liftRight) touches.ended(kRightTouchId, GameControls::rightControllerPoint(winSize));
  left_ = left_ && !liftLeft;
  right_ = right_ && !liftRight;
  if (left && !left_) touches.began(kLeftTouchId, GameControls::leftControllerPoint(winSize));
  if (right && !right_) touches.began(kRightTouchId, GameControls::rightControllerPoint(winSize));
  left_ = left;
  right_ = right;
}
