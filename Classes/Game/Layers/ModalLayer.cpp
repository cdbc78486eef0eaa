/*
 * Sets up an overlay whose one-by-one listener swallows touches, registered from entering the
 * scene until leaving it. The window size and centre are measured in init and again on a design
 * size change, so a derived overlay must call the base handler before it lays itself out.
 */
#include "Game/Layers/ModalLayer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

bool ModalLayer::init() {
  takeWindowSize();
  listener_ = engine::TouchOneByOneListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
  // Fades of the overlay reach its pictures and buttons.
  setCascadeOpacityEnabled(true);
  return true;
}

void ModalLayer::takeWindowSize() {
  winSize_ = engine::Director::getInstance().getVisibleSize();
  winCenter_ = {winSize_.width * 0.5f, winSize_.height * 0.5f};
}

void ModalLayer::onDesignSizeChanged(engine::Size designSize) {
  Layer::onDesignSizeChanged(designSize);
  takeWindowSize();
}

void ModalLayer::onEnter() {
  Layer::onEnter();
  engine::TouchDispatcher::instance().addListener(listener_, this);
}

void ModalLayer::onExit() {
  engine::TouchDispatcher::instance().removeListener(listener_.get());
  Layer::onExit();
}

void ModalLayer::menuCloseCallBack() {
  removeFromParent(true);
}

bool ModalLayer::onTouchBegan(const engine::Touch&) {
  // True claims the touch, which the swallowing listener then keeps from those after it.
  return true;
}
