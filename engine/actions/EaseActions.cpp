/*
 * Bends the progress of an inner action without changing its length. EaseRate forwards start,
 * update and stop to that action, and update passes t through the subclass's ease curve first. The
 * create functions check the arguments beforehand, because the constructor dereferences the
 * action.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A null action cannot be eased; a rate that is not positive is taken as 1.
bool checkEase(const RefPtr<FiniteAction>& action, float& rate) {
  ENGINE_CHECK_OR_RETURN(action, false, "easing needs an action to ease");
  // Written as a negation so that NaN is replaced too.
  if (!(rate > 0)) {
    ENGINE_ASSERT_FAILED("an easing rate must be positive, not %f; using 1",
                         static_cast<double>(rate));
    rate = 1;
  }
  return true;
}

}  // namespace

EaseRate::EaseRate(RefPtr<FiniteAction> action, float rate)
    : FiniteAction(action->getDuration()), rate_(rate), action_(std::move(action)) {}

void EaseRate::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  action_->startWithTarget(target);
}

void EaseRate::update(float t) {
  // The end is passed as exactly 1, so rounding in pow cannot leave the inner action unfinished.
  action_->update(t >= 1 ? 1 : ease(t));
}

void EaseRate::stop() {
  if (target_) action_->stop();
  FiniteAction::stop();
}

RefPtr<EaseIn> EaseIn::create(RefPtr<FiniteAction> action, float rate) {
  if (!checkEase(action, rate)) return nullptr;
  return RefPtr<EaseIn>::adopt(new EaseIn(std::move(action), rate));
}

float EaseIn::ease(float t) const {
  return std::pow(t, rate_);
}

RefPtr<EaseOut> EaseOut::create(RefPtr<FiniteAction> action, float rate) {
  if (!checkEase(action, rate)) return nullptr;
  return RefPtr<EaseOut>::adopt(new EaseOut(std::move(action), rate));
}

// The inverse of EaseIn's curve: at rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const {
  return std::pow(t, 1 / rate_);
}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<FiniteAction> action, float rate) {
  if (!checkEase(action, rate)) return nullptr;
  return RefPtr<EaseInOut>::adopt(new EaseInOut(std::move(action), rate));
}

// At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the mirrored halves meet at 0.5.
float EaseInOut::ease(float t) const {
  const float doubled = t * 2;
  if (doubled < 1) return 0.5f * std::pow(doubled, rate_);
  return 1 - 0.5f * std::pow(2 - doubled, rate_);
}

}  // namespace engine
