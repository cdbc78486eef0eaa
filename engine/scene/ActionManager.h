#pragma once
// Steps the actions of every node once a frame. A node keeps its own list; the
// manager keeps the nodes that have any, in the order they got their first.
// Actions of paused nodes wait. An action stopped during the step (by itself,
// another action or a callback) is not stepped again.

#include <vector>

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager();
  void update(float dt);
  // Every action of every node stops; for resets.
  void removeAllActions();

 private:
  friend class Node;
  void addTarget(Node* target);
  void removeTarget(Node* target);
  void sweep();

  // Null once a node leaves the list; room for more nodes with actions than a
  // screen has, so a frame that starts one allocates nothing.
  static constexpr std::size_t kTargetRoom = 512;
  std::vector<Node*> targets_;
  int depth_ = 0;
  bool sweepNeeded_ = false;
};

}  // namespace engine
