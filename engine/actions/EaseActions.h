#pragma once
// Easing: reshapes the progress of the action it wraps. With rate r,
// in: t^r, out: t^(1/r), in-out: in for the first half, mirrored for the second.

#include "engine/scene/Action.h"

namespace engine {

class EaseRate : public FiniteAction {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 protected:
  EaseRate(RefPtr<FiniteAction> action, float rate);
  virtual float ease(float t) const = 0;

  float rate_;

 private:
  RefPtr<FiniteAction> action_;
};

class EaseIn final : public EaseRate {
 public:
  static RefPtr<EaseIn> create(RefPtr<FiniteAction> action, float rate);

 private:
  using EaseRate::EaseRate;
  float ease(float t) const override;
};

class EaseOut final : public EaseRate {
 public:
  static RefPtr<EaseOut> create(RefPtr<FiniteAction> action, float rate);

 private:
  using EaseRate::EaseRate;
  float ease(float t) const override;
};

class EaseInOut final : public EaseRate {
 public:
  static RefPtr<EaseInOut> create(RefPtr<FiniteAction> action, float rate);

 private:
  using EaseRate::EaseRate;
  float ease(float t) const override;
};

}  // namespace engine
