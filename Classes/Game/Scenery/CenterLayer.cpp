/*
 * Builds the middle of the street once and then steps its three strips. The road is made first
 * because its width places the sign and its crosswalk figures place the lights. This container is
 * the delegate of all three, so a point from any of them gains the container's offset before it
 * goes on towards the root.
 */
#include "Game/Scenery/CenterLayer.h"

#include "Game/Scenery/RoadLayer.h"
#include "Game/Scenery/TrafficLightsLayer.h"
#include "Game/Scenery/TrafficSignsLayer.h"

engine::RefPtr<CenterLayer> CenterLayer::create(int backgroundType) {
  auto layer = engine::RefPtr<CenterLayer>::adopt(new CenterLayer());
  layer->setLayers(backgroundType);
  return layer;
}

void CenterLayer::setLayers(int backgroundType) {
  auto road = RoadLayer::create(backgroundType);
  road->setDelegate(static_cast<RoadDelegate*>(this));
  addChild(road, kRoadTag, kRoadTag);
  const float roadWidth = road->getRoadWidth();

  auto lights =
      TrafficLightsLayer::create(road->getFirstCrosswalkPositionY(), road->getCrosswalkInterval());
  lights->setDelegate(static_cast<TrafficLightsDelegate*>(this));
  addChild(lights, kTrafficLightsTag, kTrafficLightsTag);

  auto signs = TrafficSignsLayer::create();
  signs->setDelegate(static_cast<TrafficSignsDelegate*>(this));
  // Half the road width plus the inset, to the left: a road 400 wide puts the sign at x = -222.5.
  signs->setPositionX(-(roadWidth * 0.5f + kSignInset));
  addChild(signs, kTrafficSignsTag, kTrafficSignsTag);
}

bool CenterLayer::update(float dt, float scrolled) {
  return updateSceneryChildren(*this, {kRoadTag, kTrafficLightsTag, kTrafficSignsTag}, dt,
                               scrolled);
}

float CenterLayer::getRoadWidth() const {
  const auto* road = getChildByTag<RoadLayer>(kRoadTag);
  return road ? road->getRoadWidth() : 0;
}

void CenterLayer::setCop() {
  if (auto* road = getChildByTag<RoadLayer>(kRoadTag)) road->setCop();
}
