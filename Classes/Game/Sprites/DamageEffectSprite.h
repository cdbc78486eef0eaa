#pragma once
// The crash puffs: a soft, light, see-through puff that grows and fades for
// 0.45 s and then leaves its parent; the smoke puff also rises.

#include "engine/nodes/Sprite3D.h"

class DamageEffectSprite : public engine::Sprite3D {
 public:
  static constexpr float kLifetime = 0.45f;

  // A puff under way; empty when "damage_effect.c3b" cannot be loaded.
  static engine::RefPtr<DamageEffectSprite> create();
  // A puff made ahead, not started (nothing drawn at random), so that a
  // crash finds its puffs made; empty as above.
  static engine::RefPtr<DamageEffectSprite> createIdle();

  // Starts the puff afresh: the opacity, the random start scale, the growth
  // and fade, then it leaves its parent. A puff that has left may start again.
  virtual void puff();

  // Multiplies the scale by 1, 2 or 3, drawn at random.
  void setScaleRandomly();

 protected:
  using Sprite3D::Sprite3D;
  // The soft picture, the light tint and the puff's actions, made once.
  void prepare();
  // The opacity, the random start scale, then the growth and fade.
  void startFade();

 private:
  engine::RefPtr<engine::Action> fade_;
};

class SmokeEffectSprite : public DamageEffectSprite {
 public:
  static engine::RefPtr<SmokeEffectSprite> create();
  static engine::RefPtr<SmokeEffectSprite> createIdle();

  // The damage puff's, rising as it goes.
  void puff() override;

 private:
  using DamageEffectSprite::DamageEffectSprite;

  engine::RefPtr<engine::Action> rise_;
};
