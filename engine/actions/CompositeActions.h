#pragma once
// Actions made of actions: one after another, side by side, repeated.

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

using FiniteActionPtr = RefPtr<FiniteAction>;

// Runs its parts one after another; an instant part runs as soon as the one
// before it ends, in the same frame.
class Sequence final : public FiniteAction {
 public:
  static RefPtr<Sequence> create(std::initializer_list<FiniteActionPtr> actions);
  static RefPtr<Sequence> create(std::vector<FiniteActionPtr> actions);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Sequence(std::vector<FiniteActionPtr> actions, float duration);

  std::vector<FiniteActionPtr> actions_;
  std::size_t current_ = 0;
  float currentStart_ = 0;
  bool currentStarted_ = false;
};

// Runs its parts at the same time; lasts as long as the longest.
class Spawn final : public FiniteAction {
 public:
  static RefPtr<Spawn> create(std::initializer_list<FiniteActionPtr> actions);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Spawn(std::vector<FiniteActionPtr> actions, float duration);

  std::vector<FiniteActionPtr> actions_;
  std::vector<char> running_;  // started and not yet finished, per part
};

class Repeat final : public FiniteAction {
 public:
  static RefPtr<Repeat> create(FiniteActionPtr action, unsigned times);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Repeat(FiniteActionPtr action, unsigned times);

  FiniteActionPtr action_;
  unsigned times_;
  unsigned completed_ = 0;
  bool innerStarted_ = false;
};

// Restarts its action whenever it ends, carrying the frame's left-over time
// into the next round. An action that takes no time runs once a frame.
class RepeatForever final : public Action {
 public:
  static RefPtr<RepeatForever> create(FiniteActionPtr action);

  void startWithTarget(Node* target) override;
  float step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;

 private:
  explicit RepeatForever(FiniteActionPtr action) : action_(std::move(action)) {}

  FiniteActionPtr action_;
};

}  // namespace engine
