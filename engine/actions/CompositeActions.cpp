/*
 * Runs groups of actions by turning progress through the whole group into progress for each part.
 * Sequence, Spawn and Repeat take their total duration from their parts when built, and update(t)
 * multiplies t by it to find which parts are under way. A part is started, updated until it gets
 * exactly 1, then stopped, unless the group is stopped earlier. A part may stop its own group from
 * inside an update, so the loops test target_ before touching that part again. RepeatForever has
 * no total and passes left-over seconds through step instead.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> actions) {
  // Nulls go before the check reports them, so callers can dereference every entry they get back.
  const auto nulls = std::erase(actions, nullptr);
  ENGINE_ASSERT(nulls == 0, "an action list holds %zu null actions", nulls);
  return actions;
}

}  // namespace

// --- Sequence ---------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::initializer_list<FiniteActionPtr> actions) {
  return create(std::vector<FiniteActionPtr>(actions));
}

RefPtr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
  actions = withoutNulls(std::move(actions));
  float duration = 0;
  for (const FiniteActionPtr& action : actions) duration += action->getDuration();
  return RefPtr<Sequence>::adopt(new Sequence(std::move(actions), duration));
}

Sequence::Sequence(std::vector<FiniteActionPtr> actions, float duration)
    : FiniteAction(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  current_ = 0;
  currentStart_ = 0;
  currentStarted_ = false;
}

// With parts of 0.5 and 0.25 seconds, t = 0.8 gives time 0.6: the first part is finished and
// stopped, and the second gets (0.6 - 0.5) / 0.25 = 0.4 in the same call.
void Sequence::update(float t) {
  const float time = t * getDuration();
  while (current_ < actions_.size()) {
    FiniteAction& part = *actions_[current_];
    if (!currentStarted_) {
      part.startWithTarget(target_);
      currentStarted_ = true;
    }
    const float end = currentStart_ + part.getDuration();
    // At t = 1 every remaining part is finished, even if rounding puts end just past time. The
    // duration test keeps instant parts away from the division.
    if (t < 1 && time < end && part.getDuration() > 0) {
      // A t below an earlier one cannot reopen a finished part; the current one is held at 0.
      part.update(std::max(0.0f, time - currentStart_) / part.getDuration());
      return;
    }
    part.update(1);
    if (!target_) return;  // the part stopped this sequence
    part.stop();
    currentStarted_ = false;
    currentStart_ = end;
    ++current_;
  }
}

void Sequence::stop() {
  if (currentStarted_ && current_ < actions_.size()) {
    // Cleared before the call, so a nested stop does not stop the part twice.
    currentStarted_ = false;
    actions_[current_]->stop();
  }
  FiniteAction::stop();
}

// --- Spawn ------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::initializer_list<FiniteActionPtr> list) {
  std::vector<FiniteActionPtr> actions = withoutNulls(std::vector<FiniteActionPtr>(list));
  float duration = 0;
  for (const FiniteActionPtr& action : actions)
    duration = std::max(duration, action->getDuration());
  return RefPtr<Spawn>::adopt(new Spawn(std::move(actions), duration));
}

// running_ is sized from the member actions_, since the parameter has been moved from by then;
// actions_ must stay declared before it.
Spawn::Spawn(std::vector<FiniteActionPtr> actions, float duration)
    : FiniteAction(duration), actions_(std::move(actions)), running_(actions_.size(), 0) {}

void Spawn::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    actions_[i]->startWithTarget(target);
    running_[i] = 1;
  }
}

void Spawn::update(float t) {
  const float time = t * getDuration();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!running_[i]) continue;
    FiniteAction& part = *actions_[i];
    const float partDuration = part.getDuration();
    // With parts of 0.5 and 0.25 seconds, t = 0.6 gives time 0.3: the first gets 0.6, the second
    // 1. An instant part gets 1 at once, never 0 / 0.
    const float partT = t >= 1 || time >= partDuration ? 1 : time / partDuration;
    part.update(partT);
    if (!target_) return;  // a part stopped this spawn
    if (partT >= 1) {
      running_[i] = 0;
      part.stop();
    }
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!running_[i]) continue;
    running_[i] = 0;
    actions_[i]->stop();
  }
  FiniteAction::stop();
}

// --- Repeat -----------------------------------------------------------------

RefPtr<Repeat> Repeat::create(FiniteActionPtr action, unsigned times) {
  ENGINE_CHECK_OR_RETURN(action, nullptr, "Repeat needs an action to repeat");
  return RefPtr<Repeat>::adopt(new Repeat(std::move(action), times));
}

// The base is initialised before action_, so the duration is read before the pointer is moved
// away.
Repeat::Repeat(FiniteActionPtr action, unsigned times)
    : FiniteAction(action->getDuration() * static_cast<float>(times)),
      action_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  completed_ = 0;
  innerStarted_ = false;
}

void Repeat::update(float t) {
  const float partDuration = action_->getDuration();
  const float time = t * getDuration();
  while (completed_ < times_) {
    if (!innerStarted_) {
      action_->startWithTarget(target_);
      innerStarted_ = true;
    }
    const float roundStart = partDuration * static_cast<float>(completed_);
    // Three rounds of 0.5 seconds at t = 0.5 give time 0.75: round 0 ends and round 1 gets 0.5.
    // Instant rounds fail this test, so all of them run in one update.
    if (t < 1 && time < roundStart + partDuration) {
      action_->update((time - roundStart) / partDuration);
      return;
    }
    action_->update(1);
    if (!target_) return;
    action_->stop();
    innerStarted_ = false;
    ++completed_;
  }
}

void Repeat::stop() {
  if (innerStarted_) {
    innerStarted_ = false;
    action_->stop();
  }
  FiniteAction::stop();
}

// --- RepeatForever ----------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(FiniteActionPtr action) {
  ENGINE_CHECK_OR_RETURN(action, nullptr, "RepeatForever needs an action to repeat");
  return RefPtr<RepeatForever>::adopt(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  action_->startWithTarget(target);
}

float RepeatForever::step(float dt) {
  float left = action_->step(dt);
  // target_ is tested first because the inner step may have stopped this action, and a restart
  // would then have no target.
  while (target_ && action_->isDone()) {
    action_->stop();
    action_->startWithTarget(target_);
    // A round that takes no time would otherwise spin for ever in one frame.
    if (action_->getDuration() <= 0) break;
    // Even with nothing left over: the new round's instant opening runs now.
    left = action_->step(left);
  }
  return 0;
}

void RepeatForever::stop() {
  // target_ shows whether the inner action was started, so it is read before the base stop.
  if (target_) action_->stop();
  Action::stop();
}

}  // namespace engine
