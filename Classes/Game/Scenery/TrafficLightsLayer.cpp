/*
 * Uses the crosswalk interval as the strip's spacing, so a recycled gantry lands on a crosswalk
 * again.
 */
#include "Game/Scenery/TrafficLightsLayer.h"

#include "Game/Manager/Model3DManager.h"

engine::RefPtr<TrafficLightsLayer> TrafficLightsLayer::create(float firstCrosswalkY,
                                                              float crosswalkInterval) {
  auto layer = engine::RefPtr<TrafficLightsLayer>::adopt(new TrafficLightsLayer());
  layer->init(firstCrosswalkY, crosswalkInterval);
  return layer;
}

void TrafficLightsLayer::init(float firstCrosswalkY, float crosswalkInterval) {
  setLayout(Model3DManager::getInstance()->getModelSize("trafficlight"), crosswalkInterval);
  // An interval of 1200 gives three gantries; 3000 or more gives one, since the first is made
  // whatever the bound.
  fillWithModel("trafficlight", firstCrosswalkY, firstCrosswalkY + 3000, false);
}
