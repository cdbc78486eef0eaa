#pragma once
// One coloured piece of the reward shower: thrown from the origin at a random
// azimuth, steeply upwards, to a random height, then falling under its own
// gravity until the reward layer drops it below the view.

#include "engine/nodes/Sprite3D.h"

class RewardEffectSprite : public engine::Sprite3D {
 public:
  static constexpr float kScale = 10;
  static constexpr float kElevationDegrees = 75;
  static constexpr float kJumpDuration = 0.5f;
  static constexpr int kLowestJump = 50;
  static constexpr int kHighestJump = 200;  // exclusive

  // Empty when "damage_effect.c3b" cannot be loaded.
  static engine::RefPtr<RewardEffectSprite> create();

  void setColorRandomly();
  void setOpacityRandomly();
  void setRotationRandomly();
  void setJumpActionRandomly();
  static int getJumpHeightRandomely();

  // Moves by the velocity, then lets gravity act on it.
  void update(float dt) override;

  engine::Vec3 getVelocity() const { return velocity_; }
  float getGravity() const { return gravity_; }

 private:
  using Sprite3D::Sprite3D;

  engine::Vec3 velocity_;
  float gravity_ = 0;
};
