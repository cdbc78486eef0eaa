/*
 * Builds the scenery around the road for the background type that belongs to the character, and
 * links it to the objects layer. The order of creation matters: the centre comes first because its
 * road width places both sidewalks, and the right sidewalk next because its width places the outer
 * ground. update steps the five containers and reports added nodes to the delegate, which may be
 * null; projectPosition passes points up through the same delegate.
 */
#include "Game/Scenery/BackGroundsLayer.h"

#include "Game/Scenery/CenterLayer.h"
#include "Game/Scenery/InsideLayer.h"
#include "Game/Scenery/OutsideLayer.h"
#include "Game/Scenery/SceneryLayer.h"

engine::RefPtr<BackGroundsLayer> BackGroundsLayer::create(int playerType) {
  auto layer = engine::RefPtr<BackGroundsLayer>::adopt(new BackGroundsLayer());
  layer->setLayers(convertPlayerTypeToBackgroundType(playerType));
  return layer;
}

int BackGroundsLayer::convertPlayerTypeToBackgroundType(int playerType) {
  switch (playerType) {
    case 2:
    case 3:
    case 6:
    case 7:
      return 2;
    case 8:
    case 10:
      return 3;
    default:
      return 1;
  }
}

void BackGroundsLayer::setLayers(int backgroundType) {
  backgroundType_ = backgroundType;

  auto center = CenterLayer::create(backgroundType);
  center->setDelegate(static_cast<CenterLayerDelegate*>(this));
  addChild(center, kCenterTag, kCenterTag);
  const float roadWidth = center->getRoadWidth();

  // Each side is moved one unit towards the road so that neighbours overlap.
  auto rightInside = InsideLayer::create(backgroundType, true);
  rightInside->setDelegate(static_cast<InsideLayerDelegate*>(this));
  rightInside->setPositionX(roadWidth / 2 - 1);
  addChild(rightInside, kRightInsideTag, kRightInsideTag);
  // Measured on the right only; the left side is placed with the same width.
  const float sidewalkWidth = rightInside->getSidewalkWidth();

  auto rightOutside = OutsideLayer::create(backgroundType, true);
  rightOutside->setDelegate(static_cast<OutsideLayerDelegate*>(this));
  // With a road 20 wide and a sidewalk 5 wide, the right side sits at 9 and 14, the left side at
  // -9 and -14.
  rightOutside->setPositionX(roadWidth / 2 + sidewalkWidth - 1);
  addChild(rightOutside, kRightOutsideTag, kRightOutsideTag);

  auto leftInside = InsideLayer::create(backgroundType, false);
  leftInside->setDelegate(static_cast<InsideLayerDelegate*>(this));
  leftInside->setPositionX(-roadWidth / 2 + 1);
  addChild(leftInside, kLeftInsideTag, kLeftInsideTag);

  auto leftOutside = OutsideLayer::create(backgroundType, false);
  leftOutside->setDelegate(static_cast<OutsideLayerDelegate*>(this));
  leftOutside->setPositionX(-roadWidth / 2 - sidewalkWidth + 1);
  addChild(leftOutside, kLeftOutsideTag, kLeftOutsideTag);
}

void BackGroundsLayer::update(float dt, float scrolled) {
  const bool added = updateSceneryChildren(
      *this, {kCenterTag, kRightInsideTag, kRightOutsideTag, kLeftInsideTag, kLeftOutsideTag}, dt,
      scrolled);
  if (added && delegate_) delegate_->setIsObjectsSet();
}

engine::Vec2 BackGroundsLayer::projectPosition(engine::Vec3 point) {
  if (!delegate_) return {};
  // Adds this layer's own offset before handing the point up.
  return delegate_->projectPosition(point + getPosition3D());
}

void BackGroundsLayer::setCop() {
  if (auto* center = getChildByTag<CenterLayer>(kCenterTag)) center->setCop();
}
