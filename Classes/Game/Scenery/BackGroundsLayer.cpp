/*
 * Builds the scenery around the road from five layers, a centre with an inside and an outside
 * layer on each side, and runs them as one. The centre layer comes first because its road width
 * places the sides, and the right inside layer's sidewalk width places both outside layers. Each
 * layer has this one as its delegate, and requests that need the camera go on to this layer's own
 * delegate. The floor strips of the five layers are also merged into one rectangle that tells the
 * sky what the ground hides.
 */
#include "Game/Scenery/BackGroundsLayer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Game/Scenery/CenterLayer.h"
#include "Game/Scenery/GroundLayer.h"
#include "Game/Scenery/InsideLayer.h"
#include "Game/Scenery/OutsideLayer.h"
#include "Game/Scenery/RoadLayer.h"
#include "Game/Scenery/SceneryLayer.h"
#include "Game/Scenery/SidewalkLayer.h"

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
    // Characters 1, 4, 5 and 9 land here, and so does a number that is no character.
    default:
      return 1;
  }
}

// With a road 100 wide and a sidewalk of 20, the inside layers stand at 49 and -49 and the outside
// layers at 69 and -69. The members keep plain pointers while the local references end here, so
// they are good only as long as the layers stay children.
void BackGroundsLayer::setLayers(int backgroundType) {
  backgroundType_ = backgroundType;

  auto center = CenterLayer::create(backgroundType);
  center->setDelegate(static_cast<CenterLayerDelegate*>(this));
  addChild(center, kCenterTag, kCenterTag);
  center_ = center.get();
  const float roadWidth = center->getRoadWidth();

  // Each side is moved one unit towards the road so that neighbours overlap.
  auto rightInside = InsideLayer::create(backgroundType, true);
  rightInside->setDelegate(static_cast<InsideLayerDelegate*>(this));
  rightInside->setPositionX(roadWidth / 2 - 1);
  addChild(rightInside, kRightInsideTag, kRightInsideTag);
  rightInside_ = rightInside.get();
  const float sidewalkWidth = rightInside->getSidewalkWidth();

  auto rightOutside = OutsideLayer::create(backgroundType, true);
  rightOutside->setDelegate(static_cast<OutsideLayerDelegate*>(this));
  rightOutside->setPositionX(roadWidth / 2 + sidewalkWidth - 1);
  addChild(rightOutside, kRightOutsideTag, kRightOutsideTag);
  rightOutside_ = rightOutside.get();

  auto leftInside = InsideLayer::create(backgroundType, false);
  leftInside->setDelegate(static_cast<InsideLayerDelegate*>(this));
  leftInside->setPositionX(-roadWidth / 2 + 1);
  addChild(leftInside, kLeftInsideTag, kLeftInsideTag);
  leftInside_ = leftInside.get();

  auto leftOutside = OutsideLayer::create(backgroundType, false);
  leftOutside->setDelegate(static_cast<OutsideLayerDelegate*>(this));
  leftOutside->setPositionX(-roadWidth / 2 - sidewalkWidth + 1);
  addChild(leftOutside, kLeftOutsideTag, kLeftOutsideTag);
  leftOutside_ = leftOutside.get();
}

void BackGroundsLayer::update(float dt, float scrolled) {
  const bool added = updateSceneryChildren(
      {center_, rightInside_, rightOutside_, leftInside_, leftOutside_}, dt, scrolled);
  // Told at most once per update, however many of the five layers added nodes.
  if (added && delegate_) delegate_->setIsObjectsSet();
}

engine::Vec2 BackGroundsLayer::projectPosition(engine::Vec3 point) {
  if (!delegate_) return {};
  // Adds only this layer's position, which moves the point into the space the delegate expects;
  // without a delegate the answer is the zero point.
  return delegate_->projectPosition(point + getPosition3D());
}

// The strips that lay the town's floor, from the left edge to the right.
std::array<std::optional<engine::Aabb>, 5> BackGroundsLayer::getFloorStrips() const {
  auto inside = [](const InsideLayer* layer) -> std::optional<engine::Aabb> {
    const SidewalkLayer* strip = layer ? layer->getSidewalk() : nullptr;
    return strip ? strip->getFilledBounds() : std::nullopt;
  };
  auto outside = [](const OutsideLayer* layer) -> std::optional<engine::Aabb> {
    const GroundLayer* strip = layer ? layer->getGround() : nullptr;
    return strip ? strip->getFilledBounds() : std::nullopt;
  };
  const RoadLayer* road = center_ ? center_->getRoad() : nullptr;
  // getGroundCover relies on this left-to-right order to find gaps.
  return {outside(leftOutside_), inside(leftInside_), road ? road->getFilledBounds() : std::nullopt,
          inside(rightInside_), outside(rightOutside_)};
}

// The strips are closed solids side by side: a plane through all of their
// heights, over the length they all reach, is hidden from any camera above it.
engine::SkyCover BackGroundsLayer::getGroundCover() const {
  const auto strips = getFloorStrips();
  // One missing strip, here or in the loop, gives up the whole cover, since the sky could show
  // through the hole.
  if (!strips[0]) return {};
  engine::Aabb floor = *strips[0];
  float lastRight = floor.max.x;
  for (const auto& strip : strips) {
    // Strips that just touch pass; a strip that starts right of the previous one's edge leaves a
    // gap.
    if (!strip || strip->min.x > lastRight) return {};
    lastRight = strip->max.x;
    // Across the road the strips are joined, but in length and height only the part they share is
    // kept, so the lower bound takes the largest minimum and the upper bound the smallest maximum.
    floor.min = {floor.min.x, std::max(floor.min.y, strip->min.y),
                 std::max(floor.min.z, strip->min.z)};
    floor.max = {std::max(floor.max.x, strip->max.x), std::min(floor.max.y, strip->max.y),
                 std::min(floor.max.z, strip->max.z)};
  }
  // No shared length or no shared height means no single plane lies inside all strips. Bottoms at
  // -10 and -5 with tops at 0 and 2 do share one, and the plane goes to -5, the highest bottom.
  if (floor.min.y >= floor.max.y || floor.min.z > floor.max.z) return {};
  const float z = floor.min.z;
  engine::SkyCover cover;
  cover.corners = {engine::Vec3{floor.min.x, floor.min.y, z},
                   {floor.max.x, floor.min.y, z},
                   {floor.max.x, floor.max.y, z},
                   {floor.min.x, floor.max.y, z}};
  cover.set = true;
  return cover;
}

void BackGroundsLayer::setCop() {
  // Does nothing while there is no centre layer.
  if (center_) center_->setCop();
}
