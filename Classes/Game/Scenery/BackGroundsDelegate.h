#pragma once
// What the scenery root asks of the objects layer that holds it.

#include "engine/math/Geometry.h"

class BackGroundsDelegate {
 public:
  virtual ~BackGroundsDelegate() = default;
  // New scenery nodes were added: they need the chase camera's mask.
  virtual void setIsObjectsSet() = 0;
  virtual void replaceSkyboxColor(int index) = 0;
  // A point in the root's space to a screen point in design units, origin
  // bottom left.
  virtual engine::Vec2 projectPosition(engine::Vec3 point) = 0;
};
