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
  void update(float dt);
  // Every action of every node stops; for resets.
  void removeAllActions();

 private:
  friend class Node;
  void addTarget(Node* target);
  void removeTarget(Node* target);
  void sweep();

  std::vector<Node*> targets_;  // null once a node leaves the list
  int depth_ = 0;
  bool sweepNeeded_ = false;
};

}  // namespace engine
