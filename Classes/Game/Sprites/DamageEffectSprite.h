#pragma once
// The crash puffs: a soft, light, see-through puff that grows and fades for
// 0.45 s and then leaves its parent; the smoke puff also rises.

#include "engine/nodes/Sprite3D.h"

class DamageEffectSprite : public engine::Sprite3D {
 public:
  static constexpr float kLifetime = 0.45f;

  // Empty when "damage_effect.c3b" cannot be loaded.
  static engine::RefPtr<DamageEffectSprite> create();

  // Multiplies the scale by 1, 2 or 3, drawn at random.
  void setScaleRandomly();
  // Grows to five times the scale it has now while fading out, then leaves.
  void hide();

 protected:
  using Sprite3D::Sprite3D;
  // The soft picture, the light tint, the opacity and the random start scale.
  void prepare();
};

class SmokeEffectSprite : public DamageEffectSprite {
 public:
  static engine::RefPtr<SmokeEffectSprite> create();

  void rise();

 private:
  using DamageEffectSprite::DamageEffectSprite;
};
