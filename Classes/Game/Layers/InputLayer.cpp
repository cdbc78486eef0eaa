/*
 * Turns raw touches into presses, moves and releases on the controller areas. Each area keeps a
 * list of the finger ids it holds, and the handlers compare that record with the finger's position
 * to choose the report. The delegate must be set before setControllerRect is called, since that
 * call copies the areas the handlers test against. The listener is registered on entering the
 * scene and removed on leaving it.
 */
#include "Game/Layers/InputLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

engine::RefPtr<InputLayer> InputLayer::create() {
  auto layer = engine::RefPtr<InputLayer>::adopt(new InputLayer());
  if (!layer->init()) return nullptr;
  return layer;
}

bool InputLayer::init() {
  listener_ = engine::TouchAllAtOnceListener::create();
  listener_->onTouchesBegan = [this](const auto& touches) { onTouchesBegan(touches); };
  listener_->onTouchesMoved = [this](const auto& touches) { onTouchesMoved(touches); };
  listener_->onTouchesEnded = [this](const auto& touches) { onTouchesEnded(touches); };
  // A cancelled finger (the window lost focus) is lifted: left recorded, its
  // controller would stay pressed with nobody touching it.
  listener_->onTouchesCancelled = [this](const auto& touches) { onTouchesEnded(touches); };
  // Recording up to four fingers per area needs no allocation during play; with more the list
  // simply grows.
  for (auto& ids : touchIds_) ids.reserve(4);
  return true;
}

void InputLayer::onEnter() {
  Layer::onEnter();
  engine::TouchDispatcher::instance().addListener(listener_, this);
}

void InputLayer::onExit() {
  engine::TouchDispatcher::instance().removeListener(listener_.get());
  Layer::onExit();
}

void InputLayer::setControllerRect() {
  // With no delegate the areas keep the values they had.
  if (!delegate_) return;
  for (int index = 0; index < kControllerCount; ++index) {
    const engine::Rect rect = delegate_->getControllerRect(index);
    controllerRects_[index] = rect;
    engine::log("%dth controller rect : (%f,%f,%f,%f)", index + 1, rect.origin.x, rect.origin.y,
                rect.size.width, rect.size.height);
  }
}

engine::Rect InputLayer::getControllerRect(int index) const {
  if (index < 0 || index >= kControllerCount) return {};
  return controllerRects_[index];
}

bool InputLayer::checkTouchPositionInController(int index, engine::Vec2 point) const {
  return controllerRects_[index].containsPoint(point);
}

bool InputLayer::checkTouchIdSaved(int index, int id) const {
  const auto& ids = touchIds_[index];
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void InputLayer::touchBegan(int index, int id) {
  // Recorded before the report, so a delegate that reads getTouchIds in its callback already sees
  // this finger.
  touchIds_[index].push_back(id);
  if (delegate_) delegate_->touchBegan(index);
}

void InputLayer::touchMoved(int index, int) {
  if (delegate_) delegate_->touchMoved(index);
}

void InputLayer::touchEnded(int index, int id) {
  // Dropped before the report: in the callback getTouchIds lists only the fingers still holding
  // the area.
  std::erase(touchIds_[index], id);
  if (delegate_) delegate_->touchEnded(index);
}

void InputLayer::onTouchesBegan(const std::vector<const engine::Touch*>& touches) {
  for (const engine::Touch* touch : touches) {
    // Where the areas overlap, the left one takes the finger.
    for (int index = 0; index < kControllerCount; ++index) {
      if (checkTouchPositionInController(index, touch->location)) {
        touchBegan(index, touch->id);
        break;
      }
    }
  }
}

void InputLayer::onTouchesMoved(const std::vector<const engine::Touch*>& touches) {
  for (const engine::Touch* touch : touches) {
    // Both areas are checked with no early exit, since one move can leave one and enter the other.
    // A finger sliding from area 0 to area 1 gives touchEnded(0), then touchBegan(1); sliding back
    // gives touchBegan(0) before touchEnded(1).
    for (int index = 0; index < kControllerCount; ++index) {
      const bool saved = checkTouchIdSaved(index, touch->id);
      const bool inside = checkTouchPositionInController(index, touch->location);
      if (saved && inside) {
        touchMoved(index, touch->id);
      } else if (saved) {
        touchEnded(index, touch->id);
      } else if (inside) {
        touchBegan(index, touch->id);
      }
    }
  }
}

void InputLayer::onTouchesEnded(const std::vector<const engine::Touch*>& touches) {
  for (const engine::Touch* touch : touches) {
    // Goes by the recorded id, not the position, so a finger lifted outside its area still
    // releases it.
    for (int index = 0; index < kControllerCount; ++index)
      if (checkTouchIdSaved(index, touch->id)) touchEnded(index, touch->id);
  }
}
