#include "Game/Sprites/DamageEffectSprite.h"

#include "Game/Manager/Model3DManager.h"
#include "Game/Replay/SceneryDraws.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"

namespace {

constexpr const char* kModelFile = "damage_effect.c3b";
constexpr const char* kModelName = "damage_effect";
// A light dust grey: the puff's own picture is white, soft and see-through.
constexpr engine::Color3B kColor{226, 222, 214};
constexpr std::uint8_t kOpacity = 204;

}  // namespace

engine::RefPtr<DamageEffectSprite> DamageEffectSprite::createIdle() {
  auto model = loadModel(kModelFile);
  if (!model) return nullptr;
  auto sprite = engine::RefPtr<DamageEffectSprite>::adopt(new DamageEffectSprite(std::move(model)));
  sprite->prepare();
  return sprite;
}

engine::RefPtr<DamageEffectSprite> DamageEffectSprite::create() {
  auto sprite = createIdle();
  if (sprite) sprite->puff();
  return sprite;
}

void DamageEffectSprite::prepare() {
  setTexture(Model3DManager::getTextureName(kModelName));
  setColor(kColor);
  // Grows to five times its start scale while fading out, then leaves.
  fade_ = engine::Sequence::create({engine::Spawn::create({engine::FadeTo::create(kLifetime, 0),
                                                           engine::ScaleBy::create(kLifetime, 5)}),
                                    engine::RemoveSelf::create()});
  reserveActions(2);
}

void DamageEffectSprite::puff() {
  stopAllActions();
  startFade();
}

void DamageEffectSprite::startFade() {
  setOpacity(kOpacity);
  setScale(1);
  setScaleRandomly();
  runAction(fade_);
}

void DamageEffectSprite::setScaleRandomly() {
  const SceneryDrawScope looks;
  const float factor = static_cast<float>(engine::randomModulo(3) + 1);
  setScale3D(getScale3D() * factor);
}

engine::RefPtr<SmokeEffectSprite> SmokeEffectSprite::createIdle() {
  auto model = loadModel(kModelFile);
  if (!model) return nullptr;
  auto sprite = engine::RefPtr<SmokeEffectSprite>::adopt(new SmokeEffectSprite(std::move(model)));
  sprite->prepare();
  sprite->rise_ = engine::MoveBy::create(kLifetime, engine::Vec3{0, 0, 150});
  return sprite;
}

engine::RefPtr<SmokeEffectSprite> SmokeEffectSprite::create() {
  auto sprite = createIdle();
  if (sprite) sprite->puff();
  return sprite;
}

void SmokeEffectSprite::puff() {
  stopAllActions();
  // The rise starts before the fade so that it reaches its top in the frame
  // the fade removes the puff: actions of one frame run in the order started.
  runAction(rise_);
  startFade();
}
