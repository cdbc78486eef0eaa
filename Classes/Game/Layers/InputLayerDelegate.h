#pragma once
// What the touch controller reports: a finger entering (by landing or sliding
// in), moving within and leaving (by lifting or sliding out) one of the two
// controller areas, 0 left and 1 right; and where those areas are.

#include "engine/math/Geometry.h"

class InputLayerDelegate {
 public:
  virtual ~InputLayerDelegate() = default;
  virtual void touchBegan(int index) = 0;
  virtual void touchMoved(int index) = 0;
  virtual void touchEnded(int index) = 0;
  virtual engine::Rect getControllerRect(int index) = 0;
};
