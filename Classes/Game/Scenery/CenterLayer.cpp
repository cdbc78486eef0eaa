/*
 * Assembles the middle of the street, building the road first because the lights and the sign take
 * their places from its measurements, and then steps all three strips together.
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
  road_ = road.get();
  const float roadWidth = road->getRoadWidth();

  // The lights get the road's own first crosswalk and interval, so a change to the road's layout
  // carries over to them.
  auto lights =
      TrafficLightsLayer::create(road->getFirstCrosswalkPositionY(), road->getCrosswalkInterval());
  lights->setDelegate(static_cast<TrafficLightsDelegate*>(this));
  addChild(lights, kTrafficLightsTag, kTrafficLightsTag);
  lights_ = lights.get();

  auto signs = TrafficSignsLayer::create();
  signs->setDelegate(static_cast<TrafficSignsDelegate*>(this));
  // A road 200 wide puts the sign at x = -122.5.
  signs->setPositionX(-(roadWidth * 0.5f + kSignInset));
  addChild(signs, kTrafficSignsTag, kTrafficSignsTag);
  signs_ = signs.get();
}

bool CenterLayer::update(float dt, float scrolled) {
  return updateSceneryChildren({road_, lights_, signs_}, dt, scrolled);
}

float CenterLayer::getRoadWidth() const {
  return road_ ? road_->getRoadWidth() : 0;
}

void CenterLayer::setCop() {
  if (road_) road_->setCop();
}
