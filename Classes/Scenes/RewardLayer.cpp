/*
 * Stages the reveal of a rewarded character: a present box turns, swells and vanishes, and the
 * character's vehicle spins in a shower of pieces. The show has two halves. The first starts by
 * itself once the entry transition is over and ends in endAnimation, which tells the delegate; the
 * second waits until startPlayerAnimation is called from outside. From then on a scheduled update
 * throws, moves and drops the pieces, and isEmitting_ decides whether new ones are still thrown.
 */
#include "Scenes/RewardLayer.h"

#include "Game/Manager/Model3DManager.h"
#include "Game/Sprites/PlayerSprite.h"
#include "Scenes/CollectionStage.h"
#include "Scenes/RewardEffectSprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kUpdateKey = "RewardLayer::update";
constexpr const char* kBoxName = "presentbox";
// More pieces than are ever in flight at once (about twenty), so the list never grows mid-show.
constexpr std::size_t kPieceCapacity = 64;

engine::RefPtr<engine::RepeatForever> turning(float seconds, int tag) {
  auto turn =
      engine::RepeatForever::create(engine::RotateBy::create(seconds, engine::Vec3{0, 0, -360}));
  turn->setTag(tag);
  return turn;
}

}  // namespace

engine::RefPtr<RewardLayer> RewardLayer::create(int playerType) {
  auto layer = engine::RefPtr<RewardLayer>::adopt(new RewardLayer());
  if (!layer->init(playerType)) return nullptr;
  return layer;
}

bool RewardLayer::init(int playerType) {
  playerType_ = playerType;
  emitCounter_ = 0;
  isEmitting_ = false;
  pieces_.reserve(kPieceCapacity);
  camera_ = CollectionStage::build(*this);
  winSize_ = getContentSize();
  if (!camera_) return false;
  setSprites(playerType);
  // Comes after setSprites so that the models are already children; emit applies it again for each
  // piece it adds later.
  CollectionStage::applyMask(*this);
  return true;
}

void RewardLayer::onDesignSizeChanged(engine::Size designSize) {
  Layer::onDesignSizeChanged(designSize);
  if (!camera_) return;
  camera_->setPosition3D(CollectionStage::fitWindow(*this, *camera_));
  // dropFallenPiece measures against this size, so it has to follow the window.
  winSize_ = getContentSize();
}

// A model that cannot be loaded is only logged and leaves its pointer empty while init still
// succeeds, so the later steps test player_ and box_ before using them.
void RewardLayer::setSprites(int playerType) {
  player_ = PlayerSprite::create(playerType);
  if (player_) {
    player_->setScale(player_->getScale() * kStageScale);
    player_->setPosition3D({0, 0, 0});
    player_->setVisible(false);
    addChild(player_);
  } else {
    engine::logWarning("RewardLayer: no vehicle model for character %d", playerType);
  }
  box_ = engine::Sprite3D::create(Model3DManager::getModelName(kBoxName),
                                  Model3DManager::getTextureName(kBoxName));
  if (box_) {
    box_->setScale(box_->getScale() * kStageScale);
    box_->setPosition3D({0, 0, 0});
    addChild(box_);
    box_->runAction(turning(kSlowTurn, kBoxTurnTag));
  } else {
    engine::logWarning("RewardLayer: no present box model");
  }
}

void RewardLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  runAction(engine::Sequence::create({engine::DelayTime::create(kStartDelay),
                                      engine::CallFunc::create([this] { startAnimation(); })}));
}

void RewardLayer::startAnimation() {
  if (!box_) return;
  // The slow turn has to go first, or both endless turns would rotate the box together.
  box_->stopActionByTag(kBoxTurnTag);
  box_->runAction(turning(kFastTurn, kBoxTurnTag));
  // The burst is over 0.75 + 0.2 = 0.95 seconds after this point, just short of two fast turns of
  // 0.5 seconds.
  auto burst = engine::Sequence::create({engine::DelayTime::create(kSwellDelay),
                                         engine::ScaleBy::create(kSwellDuration, kSwellFactor),
                                         engine::CallFunc::create([this] { endAnimation(); })});
  burst->setTag(kBoxBurstTag);
  box_->runAction(burst);
}

void RewardLayer::endAnimation() {
  // Told before the swap, so that a cover the delegate puts up in this call already hides the box
  // giving way to the vehicle.
  if (delegate_) delegate_->onRewardAnimationDidFinished();
  if (box_) {
    box_->stopAllActions();
    box_->setVisible(false);
  }
  if (player_) player_->setVisible(true);
}

void RewardLayer::startPlayerAnimation() {
  if (player_) {
    player_->stopAllActions();
    player_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(
             engine::RotateBy::create(kRevealSpin, engine::Vec3{0, 0, kRevealSpinDegrees}),
             kRevealEaseRate),
         engine::CallFunc::create([this] { endPlayerAnimation(); })}));
  }
  isEmitting_ = true;
  schedule([this](float dt) { update(dt); }, kUpdateInterval, kUpdateKey);
}

void RewardLayer::endPlayerAnimation() {
  if (player_) {
    player_->stopAllActions();
    // The reveal's -900 degrees leave the vehicle half a turn from where it began; the slow turn
    // carries on from there in the same direction.
    player_->runAction(turning(kSlowTurn, engine::Action::kTagNone));
  }
  // The update stays on so that the pieces in flight land.
  isEmitting_ = false;
}

void RewardLayer::update(float dt) {
  if (isEmitting_) {
    // Counts 1, 2, 3, 4, 0, so the fifth update throws the first piece. At 90 updates a second
    // that makes 18 pieces a second.
    emitCounter_ = (emitCounter_ + 1) % kEmitEvery;
    if (emitCounter_ == 0) emit();
  }
  if (pieces_.empty()) return;
  for (auto* piece : pieces_) piece->update(dt);
  dropFallenPiece();
}

void RewardLayer::emit() {
  auto piece = RewardEffectSprite::create();
  if (!piece) return;
  piece->setPosition3D({0, 0, 0});
  addChild(piece);
  pieces_.push_back(piece.get());
  CollectionStage::applyMask(*this);
}

// Needs a non-empty list, which update ensures. Only the oldest piece is tested, and at most one
// goes per update, so a piece with a lower jump that falls out early waits behind an older one.
void RewardLayer::dropFallenPiece() {
  RewardEffectSprite* oldest = pieces_.front();
  const engine::Vec3 position = oldest->getPosition3D();
  if (!camera_ || camera_->project(position).y >= -(winSize_.height * 0.5f)) return;
  // Off the list before it leaves the layer: the list holds bare pointers, and removal may destroy
  // the piece.
  pieces_.erase(pieces_.begin());
  oldest->removeFromParent(true);
}
