#pragma once
// The poles along the outer edge of one side's sidewalk, from y = 120 to 3120.

#include "Game/Scenery/RecyclingStrip.h"
#include "Game/Scenery/SceneryDelegates.h"

class PolesLayer : public RecyclingStrip<PolesDelegate> {
 public:
  static engine::RefPtr<PolesLayer> create(int backgroundType, bool turned);

 protected:
  PolesLayer() = default;

 private:
  void init(int backgroundType, bool turned);
};
