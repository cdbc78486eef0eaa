/*
 * Loads a car model with its matching texture, both named from one base name, and plays the car's
 * exit with engine actions.
 */
#include "Game/Sprites/CarSprite.h"

#include "Game/Manager/Model3DManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

engine::RefPtr<CarSprite> CarSprite::create(const std::string& baseName) {
  auto model = loadModel(Model3DManager::getModelName(baseName));
  if (!model) return nullptr;
  auto sprite = engine::RefPtr<CarSprite>::adopt(new CarSprite(std::move(model)));
  sprite->setTexture(Model3DManager::getTextureName(baseName));
  return sprite;
}

// Earlier actions are stopped so they cannot pull against the exit. The spin has no end of its
// own; it lasts until RemoveSelf takes the node away after 2.5 s, about 12 turns later.
void CarSprite::dead() {
  stopAllActions();
  runAction(
      engine::RepeatForever::create(engine::RotateBy::create(0.2f, engine::Vec3{360, 0, 360})));
  runAction(engine::Sequence::create(
      {engine::MoveBy::create(2.5f, engine::Vec3{0, 0, 2000}), engine::RemoveSelf::create()}));
}
