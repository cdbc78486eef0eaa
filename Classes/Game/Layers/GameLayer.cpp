/*
 * Builds a run under a curtain, steps it and passes messages between the player, the run
 * controller and the scene. Creation ends with input off and the curtain closed; the end of the
 * scene transition sets up the world and lifts the curtain, and startGame then begins the timed
 * steps. Touches go down into the DataManager, while score, level changes and the crash come back
 * up through the DMDelegate methods and on to the delegate. Two file-level pointers, shared by all
 * layers, choose the observer and the one layer it watches; steps_ is the clock by which that
 * observer places touches, crashes and continues.
 */
#include "Game/Layers/GameLayer.h"

#include <cstdio>

#include "Assets/AssetNames.h"
#include "Common/CommonFunction.h"
#include "Game/Layers/ControllerSprite.h"
#include "Game/Layers/ObjectsLayer.h"
#include "Game/Layers/RunObserver.h"
#include "Game/Scenery/BackGroundsLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// startGame schedules under this key and the destructor unschedules by it, so both must use the
// same one.
constexpr const char* kStepKey = "step";

// Not owned. Null while nobody observes, so each use inside the layer tests for it.
RunObserver* installedObserver = nullptr;
// The layer of the newest game screen: while the screen before fades out, its
// layer still steps, and that is not the observed run's.
const GameLayer* observedLayer = nullptr;

// The sound of the vehicle setting off: the bicycles ring their own, the
// character without an engine makes none.
const char* startSound(int playerType) {
  // Null means silence: onCurtainGone plays a sound only when it gets a name.
  if (playerType == 9) return nullptr;
  if (playerType == 5 || playerType == 7) return AssetNames::Effect::kBicycleStart;
  return AssetNames::Effect::kStart;
}

// The whole world under the layer stands still: the vehicle's engine-sound
// loop runs on the vehicle, several levels down, and must not play on under
// the pause overlay.
void pauseTree(engine::Node& node) {
  node.pause();
  for (const auto& child : node.getChildren()) pauseTree(*child);
}

// Undoes pauseTree in the opposite order, children before their parent, so a node runs again only
// once everything under it does. No record is kept of which nodes were already still; resume is
// called on each of them.
void resumeTree(engine::Node& node) {
  for (const auto& child : node.getChildren()) resumeTree(*child);
  node.resume();
}

}  // namespace

// Replaces the one installed before; null ends the observing. The caller keeps the observer alive
// for as long as it is installed.
void setRunObserver(RunObserver* observer) {
  installedObserver = observer;
}

RunObserver* runObserver() {
  return installedObserver;
}

// The scope keeps its own pointer, so the closing runWork(false) reaches the observer that got
// runWork(true), even if another is installed in between. With null both ends do nothing.
RunWorkScope::RunWorkScope(RunObserver* observer) : observer_(observer) {
  if (observer_) observer_->runWork(true);
}

RunWorkScope::~RunWorkScope() {
  if (observer_) observer_->runWork(false);
}

RunObserver* GameLayer::observer() const {
  return observedLayer == this ? installedObserver : nullptr;
}

GameLayer::GameLayer() = default;

// When init fails, the half-built layer is released on return, so the destructor has to cope with
// a manager_ that was never made.
engine::RefPtr<GameLayer> GameLayer::create(int playerType, GameLayerDelegate* delegate) {
  auto layer = engine::RefPtr<GameLayer>::adopt(new GameLayer());
  if (!layer->init(playerType, delegate)) return nullptr;
  return layer;
}

GameLayer::~GameLayer() {
  // A newer layer has already put itself here in its init; clearing the pointer regardless would
  // cut that layer off from the observer.
  if (observedLayer == this) observedLayer = nullptr;
  delegate_ = nullptr;
  unschedule(kStepKey);
  // The controller's listeners point here; it must not report into a dead layer.
  if (manager_) {
    // The manager is reference-counted, so the reset below need not destroy it. All three links
    // are cut first in case it lives on elsewhere.
    manager_->setDelegate(nullptr);
    manager_->setObjectsDelegate(nullptr);
    manager_->setBackDelegate(nullptr);
  }
  manager_.reset();
  objectsLayer_ = nullptr;
}

// The order matters: the manager is created with winSize_, the scenery needs both the objects
// layer and the manager, and setCurtain comes last because its layout call also places the
// controllers.
bool GameLayer::init(int playerType, GameLayerDelegate* delegate) {
  winSize_ = engine::Director::getInstance().getVisibleSize();
  observedLayer = this;
  playerType_ = playerType;
  delegate_ = delegate;
  isInputEnabled_ = false;
  if (!setObjects(playerType)) return false;
  if (!initBackGrounds()) return false;
  return setParts() && setCurtain();
}

bool GameLayer::setObjects(int playerType) {
  auto objects = ObjectsLayer::create(playerType);
  if (!objects) return false;
  addChild(objects, kObjectsTag, kObjectsTag);
  objectsLayer_ = objects.get();
  initManager(objectsLayer_, playerType);
  return manager_ != nullptr;
}

void GameLayer::initManager(DMObjectsDelegate* objectsDelegate, int playerType) {
  manager_ = engine::RefPtr<DataManager>::adopt(DataManager::create(playerType, winSize_));
  if (!manager_) return;
  manager_->setDelegate(this);
  manager_->setObjectsDelegate(objectsDelegate);
}

bool GameLayer::initBackGrounds() {
  if (!objectsLayer_ || !manager_) return false;
  BackGroundsLayer* scenery = objectsLayer_->initBackGrounds(playerType_);
  if (!scenery) return false;
  manager_->setBackDelegate(scenery);
  // The police car stands by the road except for the characters who drive it.
  if (playerType_ != 1 && playerType_ != 5) scenery->setCop();
  return true;
}

bool GameLayer::setParts() {
  auto left = ControllerSprite::create(AssetNames::Frame::kControllerL);
  auto right = ControllerSprite::create(AssetNames::Frame::kControllerR);
  if (!left || !right) return false;
  for (ControllerSprite* controller : {left.get(), right.get()}) {
    // Anchored at the middle of the bottom edge, so kControllerInset measures from the window's
    // side to the picture's middle. The pictures stay hidden until startGame shows them.
    controller->setAnchorPoint({0.5f, 0});
    controller->setVisible(false);
  }
  controllers_[0].attach(*this, left, kLeftControllerTag, kLeftControllerTag);
  controllers_[1].attach(*this, right, kRightControllerTag, kRightControllerTag);
  return true;
}

bool GameLayer::setCurtain() {
  auto curtain = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kBg);
  if (!curtain) return false;
  curtain->setColor(kCurtainColor);
  curtain->setAnchorPoint({0, 0});
  curtain->setPosition(0, 0);
  // At z-order 3 the curtain covers the world at 2, while the controllers at 5 and 6 and the title
  // at 7 draw above it.
  curtain_.attach(*this, curtain, kCurtainTag, kCurtainTag);
  layout();
  return true;
}

void GameLayer::layout() {
  winSize_ = engine::Director::getInstance().getVisibleSize();
  ControllerSprite* left = controllers_[0].get();
  ControllerSprite* right = controllers_[1].get();
  if (left && right) {
    left->setPosition(kControllerInset, kControllerY);
    right->setPosition(winSize_.width - kControllerInset, kControllerY);
    // Each area runs from its side edge to the far edge of its picture, over
    // the lower half of the screen.
    const float half = winSize_.height * 0.5f;
    // Read after the pictures are placed, since the boxes follow their positions. In a 480 by 320
    // window with pictures 100 wide, the left one spans 37 to 137 and the right one 343 to 443, so
    // the areas are x 0 to 137 and 343 to 480, each 160 high.
    const float leftEdge = left->getBoundingBox().getMaxX();
    const float rightEdge = right->getBoundingBox().getMinX();
    controllerRects_[0] = engine::Rect(0, 0, leftEdge, half);
    controllerRects_[1] = engine::Rect(rightEdge, 0, winSize_.width - rightEdge, half);
  }
  if (engine::Sprite* curtain = curtain_.get()) CommonFunction::coverWindow(*curtain);
}

void GameLayer::onDesignSizeChanged(engine::Size designSize) {
  Layer::onDesignSizeChanged(designSize);
  layout();
}

void GameLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  {
    // The braces end the scope right after initObjects, so the observer's work period leaves out
    // the camera mask and the curtain.
    RunWorkScope work(observer());
    manager_->initObjects();
  }
  // Must follow initObjects, so that the nodes it adds get the mask too.
  objectsLayer_->setCameraMask(kChaseCameraMask);
  setCurtainVisible(false);
}

void GameLayer::pause() {
  Layer::pause();
  for (const auto& child : getChildren()) pauseTree(*child);
}

void GameLayer::resume() {
  for (const auto& child : getChildren()) resumeTree(*child);
  Layer::resume();
}

void GameLayer::startGame() {
  ENGINE_ASSERT(manager_, "manager is nullptr...");
  schedule([this](float dt) { step(dt); }, kStepInterval, kStepKey);
  isStarted_ = true;
  isInputEnabled_ = true;
  if (objectsLayer_) objectsLayer_->animatePlayer(PlayerAnimation::kStraight);
  setAllButtonsVisible(true);
}

void GameLayer::step(float dt) {
  if (!isStarted_ || !manager_) return;
  RunObserver* watcher = observer();
  if (watcher) {
    // A replay's continue comes where the recorded one came, before its step.
    RunContinue what{};
    // Asked until it says no, because more than one stage of a continue can fall on the same step.
    while (watcher->continueDue(steps_, what))
      if (delegate_) delegate_->continueReplayed(what);
    // The observer may replace the step's length; the manager, the objects layer and
    // lastStepSeconds_ all use the value it returns.
    dt = watcher->stepStarting(steps_, dt, *manager_);
  }
  RunWorkScope work(watcher);
  manager_->update(dt);
  // Counted after the update, so a touch between steps carries the number of the update that first
  // sees it: after 40 updates it is noted as 40, and the next update runs as number 40.
  ++steps_;
  lastStepSeconds_ = dt;
  objectsLayer_->updateSubParameters(dt);
  // Nodes the step added are drawn by the chase camera from this frame on.
  if (objectsLayer_->getIsObjectsSet()) objectsLayer_->setCameraMask(kChaseCameraMask);
}

void GameLayer::setCrashEffectsShown(bool shown) {
  if (objectsLayer_) objectsLayer_->setEffectsShown(shown);
}

// The first stage of a continue: the controllers and crash effects show again, but input stays off
// until restartGame.
void GameLayer::prepareRestart() {
  setAllButtonsVisible(true);
  setCrashEffectsShown(true);
  if (manager_) manager_->prepareRestart();
  noteContinue(RunContinue::Granted);
}

// The second stage. endGame leaves the timer and isStarted_ alone, so nothing is scheduled here,
// and steps_ counts on through the continue.
void GameLayer::restartGame() {
  isInputEnabled_ = true;
  if (objectsLayer_) objectsLayer_->resetSubParameters();
  if (manager_) manager_->restartGame();
  noteContinue(RunContinue::Resumed);
}

void GameLayer::noteContinue(RunContinue what) {
  if (RunObserver* watcher = observer()) watcher->continued(steps_, what);
}

void GameLayer::showTitle() {
  if (title_) return;
  auto title = engine::Sprite::createWithSpriteFrameName(CommonFunction::getLocalizedFrameName(
      AssetNames::Frame::kTitlePrefix + std::to_string(playerType_)));
  if (!title) return;
  title->setAnchorPoint({0, 0});
  title->setPosition(0, 0);
  const float height = title->getBoundingBox().size.height;
  // Only ever shrinks: a title 80 high is scaled by 50 / 80 = 0.625, one 40 high keeps its size.
  // The bottom-left anchor holds its corner at the origin.
  if (height > kTitleMaxHeight) title->setScale(kTitleMaxHeight / height);
  title_.attach(*this, title, kTitleTag, kTitleTag);
}

void GameLayer::hideTitle() {
  title_.remove();
}

void GameLayer::activateButton(int index, bool active) {
  // Checked before the cast below, which would turn a negative index into a huge one.
  if (index != 0 && index != 1) return;
  ControllerSprite* controller = controllers_[static_cast<std::size_t>(index)].get();
  if (!controller) return;
  if (active) {
    controller->activate();
  } else {
    controller->deactivate();
  }
}

void GameLayer::activateAllButtons(bool active) {
  activateButton(0, active);
  activateButton(1, active);
}

void GameLayer::setAllButtonsVisible(bool visible) {
  for (const engine::ChildRef<ControllerSprite>& controller : controllers_)
    if (controller) controller->setVisible(visible);
}

void GameLayer::setCurtainVisible(bool visible) {
  engine::Sprite* curtain = curtain_.get();
  if (!curtain) return;
  if (visible && !curtain->isVisible()) {
    curtain->setVisible(true);
    curtain->runAction(engine::FadeIn::create(kCurtainFadeIn));
  } else if (!visible && curtain->isVisible()) {
    // From here to onCurtainGone takes 0.5 + 0.3 + 0.85 = 1.65 s. The curtain counts as visible
    // for all that time.
    curtain->runAction(engine::Sequence::create({
        engine::DelayTime::create(kCurtainHold),
        engine::FadeOut::create(kCurtainFade),
        engine::DelayTime::create(kCurtainAfter),
        engine::CallFunc::create([this] { onCurtainGone(); }),
    }));
  }
}

void GameLayer::onCurtainGone() {
  if (engine::Sprite* curtain = curtain_.get()) {
    // Opacity 0 is where the next FadeIn starts from.
    curtain->setOpacity(0);
    curtain->setVisible(false);
  }
  if (delegate_) delegate_->onGameLayerIsLoaded();
  if (const char* sound = startSound(playerType_)) CommonFunction::myEffectPlayWithFile(sound);
}

// A finger landing while steering is off (before the start, after a crash)
// or while the run stands still does nothing; lifting one always releases its
// controller, so that no press outlives the finger that made it.
void GameLayer::touchBegan(int index) {
  if (engine::Director::getInstance().isPaused() || isPaused() || !isInputEnabled_) return;
  if (!manager_ || (index != 0 && index != 1)) return;
  RunObserver* watcher = observer();
  // During a playback the recording steers, so live touches are dropped here and in touchEnded.
  if (watcher && watcher->isPlayingBack()) return;
  if (watcher) watcher->touched(steps_, index, true);
  // The inactive look marks a pressed controller; touchEnded makes it active again.
  activateButton(index, false);
  if (index == 0) {
    manager_->leftTouchBegan();
  } else {
    manager_->rightTouchBegan();
  }
}

void GameLayer::touchMoved(int) {}

// Unlike touchBegan, this tests neither the pause nor isInputEnabled_, so a finger lifted after a
// crash still reaches the observer and the manager.
void GameLayer::touchEnded(int index) {
  if (!manager_ || (index != 0 && index != 1)) return;
  RunObserver* watcher = observer();
  if (watcher && watcher->isPlayingBack()) return;
  if (watcher) watcher->touched(steps_, index, false);
  activateButton(index, true);
  if (index == 0) {
    manager_->leftTouchEnded();
  } else {
    manager_->rightTouchEnded();
  }
}

engine::Rect GameLayer::getControllerRect(int index) {
  if (index != 0 && index != 1) return {};
  return controllerRects_[index];
}

void GameLayer::killPlayer() {
  // The crash comes inside the update of the step counted next.
  if (RunObserver* watcher = observer()) watcher->crashed(steps_);
  endGame(false);
}

void GameLayer::updateScore(int score) {
  if (RunObserver* watcher = observer()) watcher->scored(score);
  if (delegate_) delegate_->updateScore(score);
}

void GameLayer::displayLevelChange() {
  if (delegate_) delegate_->displayLevelChange();
}

// Input goes off before the delegate hears of the end, so no new press can steer while it reacts.
// The step timer keeps running, and the world moves on after the crash.
void GameLayer::endGame(bool flag) {
  isInputEnabled_ = false;
  ENGINE_ASSERT(delegate_, "the game layer ends a run without a delegate");
  if (delegate_) delegate_->endGame(flag);
  setAllButtonsVisible(false);
}
