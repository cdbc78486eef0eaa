#pragma once
// Where the sky cannot show. The sky is drawn at the far plane after the opaque
// work and is depth tested away wherever something covers it, but the software
// renderer still tests every pixel it is drawn over. A world that knows a floor
// its opaque work hides completely (a town's ground reaching to its far end)
// says so, and the sky is drawn only over the part of the frame where a ray can
// miss that floor.

#include <array>

#include "engine/math/Geometry.h"

namespace engine {

struct CameraView;

// A convex floor in world space, its corners counter-clockwise seen from the
// side that is covered: every ray from a camera on that side that meets the
// floor meets opaque work first (or on it).
struct SkyCover {
  std::array<Vec3, 4> corners{};
  bool set = false;
  bool operator==(const SkyCover&) const = default;
};

// Pixels of a framebuffer, rows counted from the bottom (as the viewport and
// the scissor count them).
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const FrameRect&) const = default;
};

// The part of a `width` x `height` frame where the sky can show past `cover`
// under `view`, with a margin of a few pixels for the rounding of the floor's
// own edges. The whole frame when there is no cover, the camera is on its
// other side or in its plane, or the view is orthographic (whose sky rays are
// not the camera's own); empty (zero width or height) when the floor fills the
// frame.
FrameRect skyBounds(const CameraView& view, const SkyCover& cover, int width, int height);

}  // namespace engine
