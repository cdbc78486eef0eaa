#pragma once
// Touch listeners, registered with the dispatcher for a node: they are served
// in the node's drawing order (topmost first), pause while the node is not on
// screen or paused, and go when the node is cleaned up or destroyed.

#include <functional>
#include <set>
#include <vector>

#include "engine/base/NodePool.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class TouchListener : public Ref {
 public:
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  Node* getNode() const { return node_; }

 protected:
  TouchListener() = default;

 private:
  friend class TouchDispatcher;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool registered_ = false;
};

// Gets each touch on its own. Returning true from onTouchBegan claims the
// touch: its moves, end or cancel then come to this listener. A swallowing
// listener keeps claimed touches from every listener after it.
class TouchOneByOneListener final : public TouchListener {
 public:
  static RefPtr<TouchOneByOneListener> create();

  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  bool isSwallowTouches() const { return swallow_; }
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool hasClaimed(int touchId) const { return claimed_.count(touchId) != 0; }

 private:
  friend class TouchDispatcher;
  TouchOneByOneListener() = default;

  bool swallow_ = false;
  // Fingers come and go all through a run: their entries' nodes are kept.
  std::set<int, std::less<>, NodePoolAllocator<int>> claimed_;
};

// Gets every touch of an event that no swallowing listener took, together.
class TouchAllAtOnceListener final : public TouchListener {
 public:
  using Handler = std::function<void(const std::vector<const Touch*>&)>;
  static RefPtr<TouchAllAtOnceListener> create();

  Handler onTouchesBegan;
  Handler onTouchesMoved;
  Handler onTouchesEnded;
  Handler onTouchesCancelled;

 private:
  TouchAllAtOnceListener() = default;
};

}  // namespace engine
