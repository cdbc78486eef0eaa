#pragma once
// The traffic-light gantries, one at the centre of every crosswalk within
// 3000 units of the first; they move on with the crosswalks they stand on.

#include "Game/Scenery/RecyclingStrip.h"
#include "Game/Scenery/SceneryDelegates.h"

class TrafficLightsLayer : public RecyclingStrip<TrafficLightsDelegate> {
 public:
  static engine::RefPtr<TrafficLightsLayer> create(float firstCrosswalkY, float crosswalkInterval);

 protected:
  TrafficLightsLayer() = default;

 private:
  void init(float firstCrosswalkY, float crosswalkInterval);
};
