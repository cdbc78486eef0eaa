/*
 * Makes car nodes from a name or a shelved model, and gives each its tumble actions once, at
 * creation. dead() plays that tumble, and dress() stops it and resets look, rotation and position
 * so the node can serve again.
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
  sprite->makeTumble();
  return sprite;
}

engine::RefPtr<CarSprite> CarSprite::create(const engine::ModelShelf::Item& look) {
  if (!look.model) return nullptr;
  auto sprite = engine::RefPtr<CarSprite>::adopt(new CarSprite(look.model));
  sprite->setTexture(look.texture);
  sprite->makeTumble();
  return sprite;
}

void CarSprite::makeTumble() {
  // The spin makes a full turn about x and z every 0.2 s and has no end of its own; the flight
  // climbs 2000 units in 2.5 s, 800 a second, and then hands the node over. `gone_` is read at
  // that moment, so setGone() may be called after create().
  spin_ = engine::RepeatForever::create(engine::RotateBy::create(0.2f, engine::Vec3{360, 0, 360}));
  flight_ = engine::Sequence::create(
      {engine::MoveBy::create(2.5f, engine::Vec3{0, 0, 2000}), engine::CallFunc::create([this] {
         if (gone_) {
           gone_(*this);
         } else {
           removeFromParent(true);
         }
       })});
}

void CarSprite::dress(const engine::ModelShelf::Item& look) {
  stopAllActions();
  setModel(look.model);
  setTexture(look.texture);
  setRotation3D({0, 0, 0});
  setPosition3D({0, 0, 0});
}

void CarSprite::dead() {
  stopAllActions();
  runAction(spin_);
  runAction(flight_);
}
