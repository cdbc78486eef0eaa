/*
 * Builds a row of vehicles along x, one per character, and shows one of them by moving the camera
 * while the row stays put. The shared state is page_: it decides which vehicle gets the larger
 * scale and how far the camera stands from cameraHome_. Setup places camera and scales at once
 * through setPage, while page animates both and reports to the delegate when the camera move ends.
 */
#include "Scenes/SelectLayer.h"

#include "Common/PrivateUserDefault.h"
#include "Game/Model/GameTypes.h"
#include "Game/Sprites/PlayerSprite.h"
#include "Native/NativeInterface.h"
#include "Scenes/CollectionStage.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"

namespace {

// Characters past this one wear the hard-locked look when no ads are shown.
constexpr int kLastSoftLocked = 7;

}  // namespace

engine::RefPtr<SelectLayer> SelectLayer::create(int playerType) {
  auto layer = engine::RefPtr<SelectLayer>::adopt(new SelectLayer());
  if (!layer->init(playerType)) return nullptr;
  return layer;
}

bool SelectLayer::init(int playerType) {
  page_ = playerType;
  camera_ = CollectionStage::build(*this);
  winSize_ = getContentSize();
  if (!camera_) return false;
  // Taken before setPage moves the camera, because page offsets are added to this position and
  // window changes are measured against it.
  cameraHome_ = camera_->getPosition3D();
  setPlayers();
  setPage(page_);
  CollectionStage::applyMask(*this);
  return true;
}

void SelectLayer::onDesignSizeChanged(engine::Size designSize) {
  Layer::onDesignSizeChanged(designSize);
  if (!camera_) return;
  const engine::Vec3 home = CollectionStage::fitWindow(*this, *camera_);
  winSize_ = getContentSize();
  // Moved by as much as its home: the page it shows, or its slide to the
  // next, is kept.
  camera_->setPosition3D(camera_->getPosition3D() + (home - cameraHome_));
  cameraHome_ = home;
}

// Distance from page 1 along x, used for both vehicles and camera so that they line up. With
// spacing 75 and normal scale 1.5, page 3 lies at 75 * 2 * 1.5 = 225.
float SelectLayer::pageOffset(int page) const {
  return spacing_ * static_cast<float>(page - 1) * normalScale_;
}

float SelectLayer::targetScale(int number) const {
  return baseScale_ * (number == page_ ? selectedScale_ : normalScale_);
}

void SelectLayer::setPlayers() {
  for (int n = kPlayerTypeFirst; n <= kPlayerTypeLast; ++n) {
    auto vehicle = PlayerSprite::create(n);
    if (!vehicle) {
      engine::logWarning("SelectLayer: no vehicle model for character %d", n);
      // The place in the row stays empty, so the later vehicles keep the offsets the camera
      // expects.
      continue;
    }
    // The first vehicle created gives the base scale for the whole row; 0 means none has been
    // taken yet.
    if (baseScale_ == 0) baseScale_ = vehicle->getScale();
    vehicle->setScale(baseScale_ * normalScale_);
    vehicle->setPosition3D({pageOffset(n), 0, 0});
    addChild(vehicle);
    vehicles_[n] = vehicle.get();
    vehicle->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kTurnDuration, {0, 0, -360})));
    if (!PrivateUserDefault::getPlayerUnlocked(n)) {
      vehicle->lock();
      if (!HostExt::NativeInterface::getNeedToDisplayAd() && n > kLastSoftLocked)
        vehicle->lockHard();
    }
  }
}

void SelectLayer::setPage(int page) {
  page_ = page;
  camera_->setPosition3D(cameraHome_ + engine::Vec3{pageOffset(page), 0, 0});
  for (auto& [number, vehicle] : vehicles_) vehicle->setScale(targetScale(number));
}

void SelectLayer::page(bool forward) {
  // Changed before the slide starts, so targetScale below already favours the arriving vehicle. No
  // range check here: the caller must not page past either end.
  page_ += forward ? 1 : -1;
  const float step = spacing_ * normalScale_ * (forward ? 1.0f : -1.0f);
  // The callback holds the layer, not the scene: the scene clears itself as
  // delegate when it goes, so a move still under way then reaches nobody.
  camera_->runAction(engine::Sequence::create(
      {engine::EaseOut::create(engine::MoveBy::create(kPagingDuration, engine::Vec3{step, 0, 0}),
                               kPagingEaseRate),
       engine::CallFunc::create([this, forward] {
         if (delegate_) delegate_->onPagingDidFinished(forward);
       })}));
  for (auto& [number, vehicle] : vehicles_) {
    const float target = targetScale(number);
    // Normally just the leaving and the arriving vehicle differ from their target; the others need
    // no action.
    if (vehicle->getScale() != target)
      vehicle->runAction(engine::ScaleTo::create(kScalingDuration, target));
  }
}
