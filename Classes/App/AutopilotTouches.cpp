#include "App/AutopilotTouches.h"

#include "App/GameControls.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Logic/PlayerLogic.h"
#include "Scenes/GameScene.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"

DataManager* runningGameManager() {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  auto* game =
      scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kSceneTag)) : nullptr;
  GameLayer* layer = game ? game->getGameLayer() : nullptr;
  return layer ? layer->getManager() : nullptr;
}

void AutopilotTouches::beforeFrame() {
  const DataManager* manager = runningGameManager();
  if (!manager || !manager->getIsTouchEnabled() || manager->getIsInMovie()) {
    release();
    return;
  }
  if (manager != manager_ || !solver_) {
    manager_ = manager;
    solver_ = std::make_unique<SolverDriver>(kStep, manager->getMaxX());
  }
  const int direction = solver_->chooseDirection(*manager);
  hold(direction == PlayerLogic::kLeft, direction == PlayerLogic::kRight);
}

void AutopilotTouches::release() {
  hold(false, false);
}

// One finger a controller; lifting before pressing so the last one pressed wins,
// as it does for a player.
void AutopilotTouches::hold(bool left, bool right) {
  if (left == left_ && right == right_) return;
  const engine::Size winSize = engine::Director::getInstance().getWinSize();
  auto& touches = engine::TouchInput::instance();
  if (left_ && !left) touches.ended(kLeftTouchId, GameControls::leftControllerPoint(winSize));
  if (right_ && !right) touches.ended(kRightTouchId, GameControls::rightControllerPoint(winSize));
  if (left && !left_) touches.began(kLeftTouchId, GameControls::leftControllerPoint(winSize));
  if (right && !right_) touches.began(kRightTouchId, GameControls::rightControllerPoint(winSize));
  left_ = left;
  right_ = right;
}
