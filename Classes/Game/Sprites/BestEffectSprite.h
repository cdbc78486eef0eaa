#pragma once
// One piece of the confetti that celebrates a new best score: a yellow flake
// of random translucency and tilt, launched sideways and falling under its own
// gravity.

#include "engine/nodes/Sprite.h"

class BestEffectSprite : public engine::Sprite {
 public:
  static constexpr float kFallDuration = 2.0f;

  // A piece launched; empty when the atlas lacks the picture.
  static engine::RefPtr<BestEffectSprite> create();
  // A piece made ahead (nothing drawn at random), launched later.
  static engine::RefPtr<BestEffectSprite> createIdle();

  // Draws the piece's colour, translucency, tilt and launch.
  void launch();

  // Moves by the velocity, then lets gravity act on it.
  void update(float dt) override;

  engine::Vec2 getVelocity() const { return velocity_; }
  float getGravity() const { return gravity_; }

 protected:
  explicit BestEffectSprite(engine::RefPtr<engine::SpriteFrame> frame) : Sprite(std::move(frame)) {}

 private:
  void initLooks();
  void initMotion();

  engine::Vec2 velocity_;
  float gravity_ = 0;
};
