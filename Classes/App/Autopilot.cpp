/*
 * Each step asks the policy for a direction and turns it into held or lifted touches on the two
 * controllers. The game's own button state is fed back in, so a press the game missed is repeated.
 */
#include "App/Autopilot.h"

#include <memory>

#include "App/GameControls.h"
#include "Game/Driver/DodgeDriver.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Manager/Model3DManager.h"
#include "Scenes/GameScene.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"

// The lane is a quarter of the road model's width. The driver is shared because a std::function
// may be copied, and all copies must steer with the same driver.
Autopilot::Policy Autopilot::dodgePolicy() {
  const float laneWidth = Model3DManager::getInstance()->getModelSize("road_1_1").width / 4;
  auto driver = std::make_shared<DodgeDriver>(laneWidth);
  return [driver](const DataManager& manager) { return driver->chooseDirection(manager); };
}

GameLayer* Autopilot::steerableGame() {
  engine::Director& director = engine::Director::getInstance();
  engine::Scene* running = director.getRunningScene();
  if (!running || director.isPaused()) return nullptr;
  auto* scene = running->getChildByTag<GameScene>(GameScene::kSceneTag);
  if (!scene || scene->getChildByTag(GameScene::kPauseTag)) return nullptr;
  GameLayer* game = scene->getGameLayer();
  if (!game || !game->getIsInputEnabled() || !game->getManager()) return nullptr;
  return game->getManager()->getIsTouchEnabled() ? game : nullptr;
}

void Autopilot::step() {
  GameLayer* game = enabled_ ? steerableGame() : nullptr;
  const DataManager* manager = game ? game->getManager() : nullptr;
  // With no steerable game the direction is straight, so both calls below lift whatever is still
  // held.
  const int direction = manager && policy_ ? policy_(*manager) : PlayerLogic::kStraight;
  setHeld(0, direction == PlayerLogic::kLeft, manager && manager->getIsLeftButtonPressed());
  setHeld(1, direction == PlayerLogic::kRight, manager && manager->getIsRightButtonPressed());
}

// A touch the game did not take (it came while the controllers did not
// answer) is lifted and put down again, as a player would.
void Autopilot::setHeld(int index, bool held, bool pressedInGame) {
  const auto i = static_cast<std::size_t>(index);
  const int id = index == 0 ? kLeftTouchId : kRightTouchId;
  engine::TouchInput& touches = engine::TouchInput::instance();
  // Lifting comes first, so a press the game missed is ended and begun again within one call.
  if (held_[i] && (!held || !pressedInGame)) {
    touches.ended(id, heldAt_[i]);
    held_[i] = false;
  }
  if (held && !held_[i]) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The point is remembered so that the lift lands where the press did, even if the window size
    // changes in between.
    heldAt_[i] = index == 0 ? GameControls::leftControllerPoint(win)
                            : GameControls::rightControllerPoint(win);
    touches.began(id, heldAt_[i]);
    held_[i] = true;
  }
}
