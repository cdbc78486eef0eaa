/*
 * Shares one set of points, created on first use, among all callers.
 */
#include "engine/app/KeyTouchPoints.h"

namespace engine {

KeyTouchPoints& KeyTouchPoints::current() {
  static KeyTouchPoints points;
  return points;
}

}  // namespace engine
