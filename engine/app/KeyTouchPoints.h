#pragma once
// Where the desktop keyboard touches the screen: the game names the centres of
// its two steering controllers and of its pause button (design units). A key
// whose point is not named does nothing.

#include <optional>

#include "engine/math/Geometry.h"

namespace engine {

struct KeyTouchPoints {
  std::optional<Vec2> left;
  std::optional<Vec2> right;
  std::optional<Vec2> pause;

  // The points the platform uses; the game sets them when a screen shows its
  // controllers and clears them when it goes.
  static KeyTouchPoints& current();
};

}  // namespace engine
