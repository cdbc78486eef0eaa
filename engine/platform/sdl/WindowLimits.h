#pragma once
// The window sizes an application allows, handed in by it: the size a window
// opens at when none is asked for, and the smallest its layout holds (smaller
// --size values and script sizes are refused, and a window is not dragged
// smaller). The largest side is the engine's own: beyond it the framebuffers
// alone take gigabytes, more than renderers hold.

#include "engine/math/DefaultFrame.h"

namespace engine::sdl {

inline constexpr int kMaxSide = 8192;

struct WindowLimits {
  int defaultWidth = kDefaultFrameWidth;
  int defaultHeight = kDefaultFrameHeight;
  int minWidth = 1;
  int minHeight = 1;
};

}  // namespace engine::sdl
