#pragma once
// Actions change a node over time. Every finite action maps its progress t in
// [0, 1] to the node through update(t); update(1) lands exactly on the end value.
// Composite actions (sequence, spawn, repeat, ease) drive their parts through
// the same update(t), so they nest to any depth.

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kTagNone = -1;

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  Node* getTarget() const { return target_; }

  // Binds the action to `target` and captures its start values. Restarting a
  // finished action starts it over.
  virtual void startWithTarget(Node* target);
  // Runs the action forward by `dt` seconds. Returns the part of `dt` left over
  // when the action finished during this step, 0 otherwise.
  virtual float step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Unbinds the action; called once when it finishes or is stopped.
  virtual void stop();

 protected:
  Action() = default;

  Node* target_ = nullptr;

 private:
  int tag_ = kTagNone;
};

// An action with a duration (0 for instant ones).
class FiniteAction : public Action {
 public:
  float getDuration() const { return duration_; }

  void startWithTarget(Node* target) override;
  float step(float dt) override;
  bool isDone() const override { return done_; }
  // Applies progress t in [0, 1]; t = 1 gives the exact end state.
  virtual void update(float t) = 0;

 protected:
  explicit FiniteAction(float duration) : duration_(duration > 0 ? duration : 0) {}

 private:
  float duration_;
  float elapsed_ = 0;
  bool done_ = false;
};

// a + (b - a) t, exactly b at t = 1.
inline float lerp(float a, float b, float t) {
  return t >= 1 ? b : a + (b - a) * t;
}

}  // namespace engine
