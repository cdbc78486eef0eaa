/*
 * Builds the player's vehicle and switches it between driving straight, leaning into a turn and
 * the death spin. create() records the model's own rotation, which the later poses start from, and
 * prepares the spin and two sound loops to be run again and again. straight() and turn() both go
 * through drive(), which replaces whatever action is running. The id of the last engine sound is
 * kept so that the next sound, or die(), can cut it off.
 */
#include "Game/Sprites/PlayerSprite.h"

#include <cstdio>

#include "Assets/AssetNames.h"
#include "Common/CommonFunction.h"
#include "Game/Manager/Model3DManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace {

std::string playerBaseName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "player_%d", number);
  return name;
}

constexpr float kLeanDegrees = 5;

}  // namespace

engine::RefPtr<PlayerSprite> PlayerSprite::create(int playerType) {
  const std::string baseName = playerBaseName(playerType);
  auto model = loadModel(Model3DManager::getModelName(baseName));
  if (!model) return nullptr;
  auto sprite = engine::RefPtr<PlayerSprite>::adopt(new PlayerSprite(std::move(model)));
  sprite->setTexture(Model3DManager::getTextureName(baseName));
  sprite->initialRotation_ = sprite->getRotation3D();
  // The short first step takes out any lean left by a turn, so the spin starts from the initial
  // rotation; -1440 degrees is four full turns in 1.1 s.
  sprite->dieSpin_ =
      engine::Sequence::create({engine::RotateTo::create(0.05f, sprite->initialRotation_),
                                engine::RotateBy::create(1.1f, engine::Vec3{-1440, 0, 0})});
  sprite->dieSpin_->setTag(kDieActionTag);
  sprite->soundId_ = -1;
  sprite->setSoundParams(playerType);
  return sprite;
}

void PlayerSprite::setSoundParams(int playerType) {
  const bool bicycle = playerType == 5 || playerType == 7;
  // Character 9 moves without an engine: it keeps the ordinary files but never plays them.
  hasEngineSound_ = playerType != 9;
  straightSound_ = bicycle ? AssetNames::Effect::kBicycleStraight : AssetNames::Effect::kBike;
  straightSoundInterval_ = bicycle ? 11.99f : 5.027f;
  turnSound_ = bicycle ? AssetNames::Effect::kBicycleTurn : AssetNames::Effect::kTurn;
  turnSoundInterval_ = bicycle ? 5.25f : 2.866f;
  // The file names and intervals must be set by now: the interval is built into the loop here, and
  // changing the field later would not alter a loop already made.
  straightLoop_ = makeSoundLoop(straightSound_, straightSoundInterval_);
  turnLoop_ = makeSoundLoop(turnSound_, turnSoundInterval_);
  // The loop and the spin at most, without allocating as they start.
  reserveActions(2);
}

engine::RefPtr<engine::Action> PlayerSprite::makeSoundLoop(const std::string& sound,
                                                           float interval) {
  // The callback holds `sound` by reference, so the string must outlive the loop. Both callers
  // pass a string member of this sprite; a temporary or a local would dangle.
  auto loop = engine::RepeatForever::create(engine::Sequence::create(
      {engine::CallFunc::create([this, &sound] { playEngineSound(sound); }),
       engine::DelayTime::create(interval)}));
  loop->setTag(kSoundLoopActionTag);
  return loop;
}

void PlayerSprite::straight() {
  drive(initialRotation_, straightLoop_);
}

void PlayerSprite::turn(bool right) {
  const float side = right ? 1.0f : -1.0f;
  // The lean is added to the initial rotation, not the current one, so repeated turns do not add
  // up: right gives +5 degrees on y and z, left gives -5.
  drive(initialRotation_ + engine::Vec3{0, side * kLeanDegrees, side * kLeanDegrees}, turnLoop_);
}

void PlayerSprite::drive(engine::Vec3 rotation, const engine::RefPtr<engine::Action>& soundLoop) {
  stopAllActions();
  setRotation3D(rotation);
  if (!hasEngineSound_) return;
  runAction(soundLoop);
}

void PlayerSprite::playEngineSound(const std::string& sound) {
  if (soundId_ > 0) CommonFunction::stopEffect(static_cast<engine::EffectId>(soundId_));
  soundId_ = static_cast<int>(CommonFunction::myEffectPlayWithFile(sound));
}

void PlayerSprite::die() {
  stopAllActions();
  runAction(dieSpin_);
  // Stopping the actions only keeps the loop from starting another sound; the one already playing
  // has to be stopped by its id.
  if (soundId_ > 0) CommonFunction::stopEffect(static_cast<engine::EffectId>(soundId_));
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kDie);
}

void PlayerSprite::lock() {
  setTexture(Model3DManager::getTextureName(playerBaseName(0)));
}

void PlayerSprite::lockHard() {
  setTexture(Model3DManager::getTextureName(playerBaseName(100)));
}
