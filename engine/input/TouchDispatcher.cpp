/*
 * Keeps the registered listeners and, for each event, gathers the enabled ones whose nodes are in
 * the running scene and not paused. dispatch walks the node tree to fill active_, reverses it,
 * offers each touch to the one-by-one listeners and passes on what was not swallowed. Handlers may
 * remove listeners during the event: active_ holds its own references, and the fields cleared on
 * removal tell the later steps whom to skip.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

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
  (*it)->registered_ = false;
  (*it)->node_ = nullptr;
  listeners_.erase(it);
}

void TouchDispatcher::removeListenersFor(Node* node) {
  std::erase_if(listeners_, [node](const RefPtr<TouchListener>& l) {
    if (l->node_ != node) return false;
    l->registered_ = false;
    l->node_ = nullptr;
    return true;
  });
}

void TouchDispatcher::removeAll() {
  for (const auto& listener : listeners_) {
    listener->registered_ = false;
    listener->node_ = nullptr;
  }
  listeners_.clear();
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
  // A dispatch started from inside a handler is dropped, because it would clear active_ and
  // remaining_ while the outer one is still using them.
  if (!scene || director.isInTransition() || dispatching_ || listeners_.empty()) return;
  dispatching_ = true;
  active_.clear();
  collectActive(scene);
  std::reverse(active_.begin(), active_.end());
  remaining_.clear();
  for (const Touch& touch : touches) {
    bool swallowed = false;
    dispatchOneByOne(phase, touch, swallowed);
    // This points into the caller's span, so a handler must not keep the pointer after the event.
    if (!swallowed) remaining_.push_back(&touch);
  }
  if (!remaining_.empty()) dispatchAllAtOnce(phase);
  active_.clear();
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
