#pragma once
// The sidewalk of one side: slabs of the background type's look from y = -150
// to 3000, recycled as the camera passes them.

#include "Game/Scenery/RecyclingStrip.h"
#include "Game/Scenery/SceneryDelegates.h"

class SidewalkLayer : public RecyclingStrip<SidewalkDelegate> {
 public:
  static engine::RefPtr<SidewalkLayer> create(int backgroundType);

  float getSidewalkWidth() const { return getPieceSize().width; }
  // The height lamps and poles stand on.
  static float getSidewalkDepth() { return 5; }

 protected:
  SidewalkLayer() = default;

 private:
  void init(int backgroundType);
};
