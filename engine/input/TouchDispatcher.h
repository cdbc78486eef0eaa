#pragma once
// Hands touch events to listeners. One-by-one listeners come first, topmost
// node first (the reverse of drawing order); a touch one of them swallows goes
// no further. All-at-once listeners then get what is left, in the same order.
// Touches are ignored while the director runs a scene transition. A touch's
// end (or cancel) takes its claims from every listener, whether or not it was
// heard, so that a later touch of the same id starts afresh.

#include <span>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/SceneObserver.h"

namespace engine {

class Node;

// One for the program, as the director is one: it hears from the director
// when a node goes (its listeners go with it) and when the director resets
// (every listener goes).
class TouchDispatcher final : public SceneObserver {
 public:
  static TouchDispatcher& instance();

  // The listener follows `node`'s place in the scene graph.
  void addListener(const RefPtr<TouchListener>& listener, Node* node);
  void removeListener(TouchListener* listener);
  void removeListenersFor(Node* node);
  void removeAll();

  // Touches are in design units; the phase applies to each of them.
  void dispatch(TouchPhase phase, std::span<const Touch> touches);

  void nodeGone(Node& node) override { removeListenersFor(&node); }
  void directorReset() override { removeAll(); }

 private:
  TouchDispatcher();
  ~TouchDispatcher();

  static void release(TouchListener& listener);
  void forgetClaims(std::span<const Touch> touches);
  void collectActive(Node* root);
  void dispatchOneByOne(TouchPhase phase, const Touch& touch, bool& swallowed);
  void dispatchAllAtOnce(TouchPhase phase);

  std::vector<RefPtr<TouchListener>> listeners_;
  // Scratch for one event, reused (and reserved, so that no touch of a run
  // allocates): active listeners topmost first.
  static constexpr std::size_t kListenerRoom = 64;
  static constexpr std::size_t kTouchRoom = 16;
  std::vector<RefPtr<TouchListener>> active_;
  std::vector<const Touch*> remaining_;
  bool dispatching_ = false;
};

}  // namespace engine
