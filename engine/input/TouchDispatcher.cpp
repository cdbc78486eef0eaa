#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

TouchDispatcher& TouchDispatcher::instance() {
  static TouchDispatcher dispatcher;
  return dispatcher;
}

// The director is made first, so it outlives the dispatcher.
TouchDispatcher::TouchDispatcher() {
  active_.reserve(kListenerRoom);
  remaining_.reserve(kTouchRoom);
  Director::getInstance().addObserver(this);
}

TouchDispatcher::~TouchDispatcher() {
  // Before the listeners go: a handler may hold the last reference to a node,
  // whose end the director would tell this dispatcher.
  Director::getInstance().removeObserver(this);
}

void TouchDispatcher::addListener(const RefPtr<TouchListener>& listener, Node* node) {
  if (!listener || !node) {
    ENGINE_ASSERT_FAILED("a touch listener needs a listener and a node");
    return;
  }
  if (listener->registered_) {
    ENGINE_ASSERT_FAILED("a touch listener is registered twice");
    return;
  }
  listener->node_ = node;
  listener->registered_ = true;
  listeners_.push_back(listener);
}

void TouchDispatcher::removeListener(TouchListener* listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [listener](const auto& l) { return l.get() == listener; });
  if (it == listeners_.end()) return;
  release(**it);
  listeners_.erase(it);
}

void TouchDispatcher::removeListenersFor(Node* node) {
  std::erase_if(listeners_, [node](const RefPtr<TouchListener>& l) {
    if (l->node_ != node) return false;
    release(*l);
    return true;
  });
}

void TouchDispatcher::removeAll() {
  for (const auto& listener : listeners_) release(*listener);
  listeners_.clear();
}

// A listener away from the dispatcher hears no ends: what it claimed must not
// outlive the touches if it comes back.
void TouchDispatcher::release(TouchListener& listener) {
  listener.registered_ = false;
  listener.node_ = nullptr;
  if (auto* oneByOne = dynamic_cast<TouchOneByOneListener*>(&listener)) oneByOne->claimed_.clear();
}

void TouchDispatcher::forgetClaims(std::span<const Touch> touches) {
  for (const RefPtr<TouchListener>& base : listeners_) {
    auto* listener = dynamic_cast<TouchOneByOneListener*>(base.get());
    if (!listener) continue;
    for (const Touch& touch : touches) listener->claimed_.erase(touch.id);
  }
}

void TouchDispatcher::collectActive(Node* root) {
  // Drawing order: children below zero, the node, the other children.
  const auto& children = root->getChildren();
  std::size_t i = 0;
  // Stops at the first child not below zero, so it relies on the children being sorted by z order.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectActive(children[i].get());
  }
  if (root->isRunning() && !root->isPaused()) {
    // Listeners of one node are gathered in the order they were added, so after the reversal in
    // dispatch the last one added is served first.
    for (const RefPtr<TouchListener>& listener : listeners_) {
      if (listener->node_ == root && listener->enabled_) active_.push_back(listener);
    }
  }
  for (; i < children.size(); ++i) collectActive(children[i].get());
}

void TouchDispatcher::dispatch(TouchPhase phase, std::span<const Touch> touches) {
  Director& director = Director::getInstance();
  Node* scene = director.getRunningScene();
  const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (!scene || director.isInTransition() || dispatching_ || listeners_.empty()) {
    // An end nobody hears still ends the touch: its id may come back for
    // another finger (the mouse is always 0).
    if (ends) forgetClaims(touches);
    return;
  }
  dispatching_ = true;
  active_.clear();
  collectActive(scene);
  std::reverse(active_.begin(), active_.end());
  remaining_.clear();
  for (const Touch& touch : touches) {
    bool swallowed = false;
    dispatchOneByOne(phase, touch, swallowed);
    if (!swallowed) remaining_.push_back(&touch);
  }
  if (!remaining_.empty()) dispatchAllAtOnce(phase);
  active_.clear();
  // Whoever took the end (or was paused, disabled or passed over by a
  // swallowing listener), the touch is over for every listener.
  if (ends) forgetClaims(touches);
  dispatching_ = false;
}

void TouchDispatcher::dispatchOneByOne(TouchPhase phase, const Touch& touch, bool& swallowed) {
  for (const RefPtr<TouchListener>& base : active_) {
    auto* listener = dynamic_cast<TouchOneByOneListener*>(base.get());
    // Removed by an earlier handler of this event: skipped.
    if (!listener || !listener->registered_) continue;
    // The handler may remove the node from the scene; this reference keeps it alive until the call
    // is over.
    const RefPtr<Node> keepAlive(listener->node_);
    if (phase == TouchPhase::Began) {
      // A listener without onTouchBegan claims nothing, so its other handlers are not called
      // either.
      if (!listener->onTouchBegan || !listener->onTouchBegan(touch)) continue;
      listener->claimed_.insert(touch.id);
    } else {
      if (!listener->hasClaimed(touch.id)) continue;
      const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
      // The claim is dropped before the handler runs, so hasClaimed is already false inside
      // onTouchEnded and onTouchCancelled.
      if (ends) listener->claimed_.erase(touch.id);
      const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                            : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                         : listener->onTouchCancelled;
      if (handler) handler(touch);
    }
    if (listener->swallow_) {
      swallowed = true;
      return;
    }
  }
}

void TouchDispatcher::dispatchAllAtOnce(TouchPhase phase) {
  for (const RefPtr<TouchListener>& base : active_) {
    auto* listener = dynamic_cast<TouchAllAtOnceListener*>(base.get());
    // Checked again after collectActive, since an earlier handler of this event may have disabled
    // or removed the listener.
    if (!listener || !listener->isEnabled() || !listener->getNode()) continue;
    const RefPtr<Node> keepAlive(listener->getNode());
    const TouchAllAtOnceListener::Handler& handler =
        phase == TouchPhase::Began   ? listener->onTouchesBegan
        : phase == TouchPhase::Moved ? listener->onTouchesMoved
        : phase == TouchPhase::Ended ? listener->onTouchesEnded
                                     : listener->onTouchesCancelled;
    if (handler) handler(remaining_);
  }
}

}  // namespace engine
