/*
 * Drives per-frame updates first, then timers, for nodes that are not paused. Removal only clears
 * an entry's target, and sweep erases such entries once no update is in progress, so the indices
 * used by the running loops stay valid while callbacks add and cancel entries.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// A second request for the same node is ignored, so it gets one update per frame.
void Scheduler::scheduleUpdate(Node* target) {
  if (std::find(updates_.begin(), updates_.end(), target) != updates_.end()) return;
  updates_.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
  auto it = std::find(updates_.begin(), updates_.end(), target);
  if (it == updates_.end()) return;
  *it = nullptr;
  sweepNeeded_ = true;
}

void Scheduler::schedule(Node* target, std::string_view key, Callback callback, float interval,
                         int repeats) {
  // Replacing starts afresh: the old entry is cleared and the new one goes to the end with no
  // elapsed time.
  unschedule(target, key);
  timers_.push_back(Timer{target, std::string(key), std::move(callback), interval, 0, repeats});
}

void Scheduler::unschedule(Node* target, std::string_view key) {
  if (Timer* timer = find(target, key)) {
    timer->target = nullptr;
    sweepNeeded_ = true;
  }
}

void Scheduler::unscheduleAll(Node* target) {
  unscheduleUpdate(target);
  for (Timer& timer : timers_) {
    if (timer.target == target) {
      timer.target = nullptr;
      sweepNeeded_ = true;
    }
  }
}

void Scheduler::unscheduleEverything() {
  for (Node*& target : updates_) target = nullptr;
  for (Timer& timer : timers_) timer.target = nullptr;
  sweepNeeded_ = true;
  // Inside an update the sweep is left to the outermost update call.
  if (depth_ == 0) sweep();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
  return find(target, key) != nullptr;
}

// Cancelled entries have a null target, so a search for a real node passes over them.
Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) {
  for (Timer& timer : timers_) {
    if (timer.target == target && timer.key == key) return &timer;
  }
  return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) const {
  return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::update(float dt) {
  ++depth_;
  runUpdates(dt);
  runTimers(dt);
  --depth_;
  if (depth_ == 0 && sweepNeeded_) sweep();
}

void Scheduler::runUpdates(float dt) {
  // Fixed up front, so a node added during the loop gets its first update on the next pass.
  const std::size_t count = updates_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* target = updates_[i];
    if (!target || target->isPaused()) continue;
    const RefPtr<Node> keepAlive(target);
    target->update(dt);
  }
}

void Scheduler::runTimers(float dt) {
  // Indices, not references: callbacks may add timers and grow the vector.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer& timer = timers_[i];
    if (!timer.target || timer.target->isPaused()) continue;
    timer.elapsed += dt;
    // With interval 1 and steps of 0.4, it fires at 1.2 and passes 1.2 to the callback. The extra
    // 0.2 is not carried over, and one long step fires once. Interval 0 fires each pass.
    if (timer.elapsed >= timer.interval) fire(i);
  }
}

void Scheduler::fire(std::size_t index) {
  Timer& timer = timers_[index];
  const float accumulated = timer.elapsed;
  timer.elapsed = 0;
  // A negative count is never lowered, so such a timer repeats until it is cancelled.
  if (timer.repeatsLeft > 0) --timer.repeatsLeft;
  Node* target = timer.target;
  const RefPtr<Node> keepAlive(target);
  // Moved out for the call: the callback may replace or remove its own timer.
  Callback callback = std::move(timer.callback);
  callback(accumulated);
  // Fetched again, since the call may have grown the vector and left the earlier reference
  // dangling.
  Timer& after = timers_[index];
  // Also covers a callback that rescheduled its own key: the replacement sits in another slot, and
  // this one stays cleared.
  if (after.target != target) return;  // removed during the call
  after.callback = std::move(callback);
  if (after.repeatsLeft == 0) {
    after.target = nullptr;
    sweepNeeded_ = true;
  }
}

// Shifts the remaining entries, so it must not run while an update loop is using indices.
void Scheduler::sweep() {
  std::erase(updates_, nullptr);
  std::erase_if(timers_, [](const Timer& timer) { return timer.target == nullptr; });
  sweepNeeded_ = false;
}

}  // namespace engine
