#pragma once
// The line of frame figures the director draws above every frame while it is
// asked to (F3): a node made outside the scene graph (engine/nodes draws one in
// a bitmap font, FrameStatsDisplay) and told of each frame.

#include "engine/scene/Node.h"

namespace engine {

class StatsOverlay : public Node {
 public:
  // One frame: the seconds since the frame before and the seconds its work took.
  virtual void addFrame(double interval, double work) = 0;

 protected:
  StatsOverlay() = default;
};

}  // namespace engine
