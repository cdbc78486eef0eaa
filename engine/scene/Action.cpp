/*
 * Binds actions to their targets and turns elapsed seconds into the progress that update receives.
 */
#include "engine/scene/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
}

void Action::stop() {
  target_ = nullptr;
}

void FiniteAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

float FiniteAction::step(float dt) {
  if (done_) return dt;
  elapsed_ += dt;
  if (elapsed_ >= duration_) {
    done_ = true;
    update(1);
    // An action of 0.5 s standing at 0.4 and stepped by 0.3 returns about 0.2.
    return elapsed_ - duration_;
  }
  update(elapsed_ / duration_);
  return 0;
}

}  // namespace engine
