#pragma once
// The street lamps of one side, from y = 540 to 3540, wider apart on the
// sandy background; the left side's lamps are turned to face the road.

#include "Game/Scenery/RecyclingStrip.h"
#include "Game/Scenery/SceneryDelegates.h"

class StreetLampsLayer : public RecyclingStrip<StreetLampsDelegate> {
 public:
  static engine::RefPtr<StreetLampsLayer> create(int backgroundType, bool turned);

 protected:
  StreetLampsLayer() = default;

 private:
  void init(int backgroundType, bool turned);
};
