#pragma once
// Actions that change a node's transform or opacity over a duration, and the
// delay. "By" actions are relative to where the node stands when they start;
// "to" actions go from there to a fixed value. 2D moves leave z alone.

#include <cstdint>

#include "engine/math/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class DelayTime final : public FiniteAction {
 public:
  static RefPtr<DelayTime> create(float duration);
  void update(float) override {}

 private:
  using FiniteAction::FiniteAction;
};

// Moves compose: when something else (another move) shifts the node during a
// move-by, the move carries on from the shifted place. Alone, it ends exactly
// at start + offset.
class MoveBy final : public FiniteAction {
 public:
  static RefPtr<MoveBy> create(float duration, Vec2 offset);
  static RefPtr<MoveBy> create(float duration, Vec3 offset);

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveBy(float duration, Vec3 offset, bool threeD);

  Vec3 offset_;
  bool threeD_;
  Vec3 start_;
  Vec3 last_;
};

class MoveTo final : public FiniteAction {
 public:
  static RefPtr<MoveTo> create(float duration, Vec2 end);
  static RefPtr<MoveTo> create(float duration, Vec3 end);

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo(float duration, Vec3 end, bool threeD);

  Vec3 end_;
  bool threeD_;
  Vec3 start_;
};

// Three angles in degrees, interpolated as numbers: a rotate-by of 720° turns
// twice, a rotate-to goes the direct way, not the shortest.
class RotateBy final : public FiniteAction {
 public:
  static RefPtr<RotateBy> create(float duration, Vec3 degrees);
  // About z, the 2D rotation.
  static RefPtr<RotateBy> create(float duration, float degrees);

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float duration, Vec3 degrees) : FiniteAction(duration), delta_(degrees) {}

  Vec3 delta_;
  Vec3 start_;
  Vec3 end_;
};

class RotateTo final : public FiniteAction {
 public:
  static RefPtr<RotateTo> create(float duration, Vec3 degrees);
  static RefPtr<RotateTo> create(float duration, float degrees);

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, Vec3 degrees, bool zOnly)
      : FiniteAction(duration), end_(degrees), zOnly_(zOnly) {}

  Vec3 end_;
  bool zOnly_;
  Vec3 start_;
};

// Uniform factors scale all three axes.
class ScaleBy final : public FiniteAction {
 public:
  static RefPtr<ScaleBy> create(float duration, float factor);
  static RefPtr<ScaleBy> create(float duration, Vec3 factors);

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleBy(float duration, Vec3 factors) : FiniteAction(duration), factors_(factors) {}

  Vec3 factors_;
  Vec3 start_;
  Vec3 end_;
};

class ScaleTo final : public FiniteAction {
 public:
  static RefPtr<ScaleTo> create(float duration, float scale);
  static RefPtr<ScaleTo> create(float duration, Vec3 scale);

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleTo(float duration, Vec3 scale) : FiniteAction(duration), end_(scale) {}

  Vec3 end_;
  Vec3 start_;
};

class FadeTo : public FiniteAction {
 public:
  static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);

  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, std::uint8_t opacity) : FiniteAction(duration), end_(opacity) {}

 private:
  std::uint8_t end_;
  std::uint8_t start_ = 0;
};

class FadeIn final : public FadeTo {
 public:
  static RefPtr<FadeIn> create(float duration);

 private:
  using FadeTo::FadeTo;
};

class FadeOut final : public FadeTo {
 public:
  static RefPtr<FadeOut> create(float duration);

 private:
  using FadeTo::FadeTo;
};

}  // namespace engine
