/*
 * Steps the actions of the listed nodes while letting them change the lists in mid-step. Leaving
 * the list only nulls an entry, and the nulls are erased once no update is walking it.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() {
  targets_.reserve(kTargetRoom);
}

void ActionManager::addTarget(Node* target) {
  if (target->inActionList_) return;
  target->inActionList_ = true;
  targets_.push_back(target);
}

void ActionManager::removeTarget(Node* target) {
  if (!target->inActionList_) return;
  target->inActionList_ = false;
  auto it = std::find(targets_.begin(), targets_.end(), target);
  if (it != targets_.end()) *it = nullptr;
  // Swept at the end of the next update: the manager may be mid-step.
  sweepNeeded_ = true;
}

void ActionManager::update(float dt) {
  ++depth_;
  // Callbacks may append nodes and move the vector's storage, hence the index; nodes added
  // meanwhile wait for the next update.
  const std::size_t count = targets_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* target = targets_[i];
    if (!target || target->isPaused()) continue;
    // An action may drop the last other reference to its node, which is still used below.
    const RefPtr<Node> keepAlive(target);
    target->steppingActions_ = true;
    const std::size_t actionCount = target->actions_.size();
    for (std::size_t a = 0; a < actionCount; ++a) {
      if (!target->actions_[a]) continue;
      const RefPtr<Action> action = target->actions_[a];
      action->step(dt);
      // The step may have cleared or refilled this slot, so it is compared before being emptied.
      if (action->isDone() && target->actions_[a] == action) {
        target->actions_[a] = nullptr;
        action->stop();
      }
    }
    target->steppingActions_ = false;
    std::erase(target->actions_, nullptr);
    if (target->actions_.empty()) {
      target->inActionList_ = false;
      targets_[i] = nullptr;
      sweepNeeded_ = true;
    }
  }
  --depth_;
  // Erasing inside a nested update would shift the indices its caller still uses.
  if (depth_ == 0 && sweepNeeded_) sweep();
}

void ActionManager::removeAllActions() {
  for (Node* target : targets_) {
    if (target) target->stopAllActions();
  }
  targets_.clear();
  sweepNeeded_ = false;
}

void ActionManager::sweep() {
  std::erase(targets_, nullptr);
  sweepNeeded_ = false;
}

}  // namespace engine
