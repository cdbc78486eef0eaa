#pragma once
// Actions that take no time: they run in the frame they are reached.

#include <functional>

#include "engine/scene/Action.h"

namespace engine {

class Show final : public FiniteAction {
 public:
  static RefPtr<Show> create();
  void update(float t) override;

 private:
  Show() : FiniteAction(0) {}
};

class Hide final : public FiniteAction {
 public:
  static RefPtr<Hide> create();
  void update(float t) override;

 private:
  Hide() : FiniteAction(0) {}
};

class CallFunc final : public FiniteAction {
 public:
  static RefPtr<CallFunc> create(std::function<void()> function);
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> function)
      : FiniteAction(0), function_(std::move(function)) {}

  std::function<void()> function_;
};

// Takes the node out of its parent (with clean-up by default).
class RemoveSelf final : public FiniteAction {
 public:
  static RefPtr<RemoveSelf> create(bool cleanup = true);
  void update(float t) override;

 private:
  explicit RemoveSelf(bool cleanup) : FiniteAction(0), cleanup_(cleanup) {}

  bool cleanup_;
};

}  // namespace engine
