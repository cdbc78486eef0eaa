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

engine::RefPtr<DamageEffectSprite> DamageEffectSprite::create() {
  auto model = loadModel(kModelFile);
  if (!model) return nullptr;
  auto sprite = engine::RefPtr<DamageEffectSprite>::adopt(new DamageEffectSprite(std::move(model)));
  sprite->prepare();
  sprite->hide();
  return sprite;
}

void DamageEffectSprite::prepare() {
  setTexture(Model3DManager::getTextureName(kModelName));
  setColor(kColor);
  setOpacity(kOpacity);
  setScaleRandomly();
}

void DamageEffectSprite::setScaleRandomly() {
  const SceneryDrawScope looks;
  const float factor = static_cast<float>(engine::randomModulo(3) + 1);
  setScale3D(getScale3D() * factor);
}

void DamageEffectSprite::hide() {
  const engine::Vec3 grown = getScale3D() * 5;
  runAction(
      engine::Sequence::create({engine::Spawn::create({engine::FadeTo::create(kLifetime, 0),
                                                       engine::ScaleTo::create(kLifetime, grown)}),
                                engine::RemoveSelf::create()}));
}

engine::RefPtr<SmokeEffectSprite> SmokeEffectSprite::create() {
  auto model = loadModel(kModelFile);
  if (!model) return nullptr;
  auto sprite = engine::RefPtr<SmokeEffectSprite>::adopt(new SmokeEffectSprite(std::move(model)));
  sprite->prepare();
  // The rise starts before the fade so that it reaches its top in the frame
  // the fade removes the puff: actions of one frame run in the order started.
  sprite->rise();
  sprite->hide();
  return sprite;
}

void SmokeEffectSprite::rise() {
  runAction(engine::MoveBy::create(kLifetime, engine::Vec3{0, 0, 150}));
}
