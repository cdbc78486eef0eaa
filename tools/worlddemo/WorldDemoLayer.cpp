/*
 * Runs the game's world without a player: each scheduled step lets the autopilot read the
 * manager's state, applies its events, updates the manager and then the objects layer. The manager
 * reports back through the delegates wired in init(), which must succeed before the layer enters a
 * scene, since the first objects are placed and stepping starts only once the transition ends.
 */
#include "WorldDemoLayer.h"

#include "Game/Layers/ObjectsLayer.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Scenery/BackGroundsLayer.h"
#include "engine/scene/Director.h"

namespace {

constexpr std::uint32_t kChaseCameraMask = 2;
constexpr const char* kStepKey = "step";

bool isStoppedAfterCrash(const DataManager& manager) {
  return manager.getIsInMovie() && manager.getMovieType() == DataManager::MovieType::Dead &&
         manager.getMovieStatus() == DataManager::MovieStatus::Stopped;
}

}  // namespace

engine::RefPtr<WorldDemoLayer> WorldDemoLayer::create(int playerType) {
  // The autopilot is given a quarter of the road's width as its lane width.
  const float laneWidth = Model3DManager::getInstance()->getModelSize("road_1_1").width / 4;
  auto layer = engine::RefPtr<WorldDemoLayer>::adopt(new WorldDemoLayer(laneWidth));
  if (!layer->init(playerType)) return nullptr;
  return layer;
}

bool WorldDemoLayer::init(int playerType) {
  auto objects = ObjectsLayer::create(playerType);
  if (!objects) return false;
  objects_ = objects.get();
  addChild(objects, kObjectsTag, kObjectsTag);
  manager_ = engine::RefPtr<DataManager>::adopt(
      DataManager::create(playerType, engine::Director::getInstance().getWinSize()));
  manager_->setDelegate(this);
  manager_->setObjectsDelegate(objects_);
  BackGroundsLayer* scenery = objects_->initBackGrounds(playerType);
  if (!scenery) return false;
  manager_->setBackDelegate(scenery);
  // The police car stands on the road except for the characters who drive it.
  if (playerType != 1 && playerType != 5) scenery->setCop();
  events_.reserve(8);
  return true;
}

void WorldDemoLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  manager_->initObjects();
  objects_->setCameraMask(kChaseCameraMask);
  objects_->animatePlayer(PlayerAnimation::kStraight);
  schedule([this](float dt) { step(dt); }, kStepInterval, kStepKey);
}

void WorldDemoLayer::step(float dt) {
  // Comes first, so on the step that resumes the run the autopilot already decides on the
  // restarted state.
  grantContinue();
  events_.clear();
  driver_.decide(*manager_, events_);
  for (ControllerEvent event : events_) applyControllerEvent(*manager_, event);
  manager_->update(dt);
  objects_->updateSubParameters(dt);
  if (objects_->getIsObjectsSet()) objects_->setCameraMask(kChaseCameraMask);
}

void WorldDemoLayer::grantContinue() {
  // Prepared at step 1000, the countdown is set to 270, falls by one a step and resumes the run at
  // step 1270. Going back to -1 allows the next crash to be picked up; while it is positive no
  // second continue is prepared.
  if (restartIn_ > 0 && --restartIn_ == 0) {
    restartIn_ = -1;
    objects_->resetSubParameters();
    manager_->restartGame();
  } else if (restartIn_ < 0 && isStoppedAfterCrash(*manager_)) {
    manager_->prepareRestart();
    restartIn_ = kContinueCountdownSteps;
  }
}
