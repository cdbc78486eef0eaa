#include "engine/render/SkyCover.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderPass.h"

namespace engine {
namespace {

// Beyond the floor's outline as the sky's rays see it, so that the pixels the
// floor's own edges round away still get their sky.
constexpr float kMarginPixels = 2;

// A box in normalised device coordinates, empty until something is added.
struct ScreenBox {
  float minX = 2, minY = 2, maxX = -2, maxY = -2;
  void add(float x, float y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
};

// Adds the part of the screen square where a x + b y + c >= 0: the corners on
// that side and the points where the line crosses the square's sides.
void addHalfPlane(ScreenBox& box, float a, float b, float c) {
  constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  auto side = [&](const float* p) { return a * p[0] + b * p[1] + c; };
  for (int i = 0; i < 4; ++i) {
    const float* p = kCorners[i];
    const float* q = kCorners[(i + 1) % 4];
    const float sp = side(p), sq = side(q);
    if (sp >= 0) box.add(p[0], p[1]);
    if ((sp < 0) != (sq < 0)) {
      const float t = sp / (sp - sq);
      box.add(p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]));
    }
  }
}

Vec3 column(const Mat4& m, int c) {
  return {m.at(0, c), m.at(1, c), m.at(2, c)};
}

// A convex polygon of a few corners, in order.
struct Outline {
  std::array<Vec3, 8> corners;
  std::size_t count = 0;
};

// Keeps the part of `outline` where depth(p) >= 0 (depth linear in p).
template <typename Depth>
Outline clip(const Outline& outline, Depth depth) {
  Outline kept;
  for (std::size_t i = 0; i < outline.count; ++i) {
    const Vec3 p = outline.corners[i], q = outline.corners[(i + 1) % outline.count];
    const float dp = depth(p), dq = depth(q);
    if (dp >= 0) kept.corners[kept.count++] = p;
    if ((dp < 0) != (dq < 0)) kept.corners[kept.count++] = p + (q - p) * (dp / (dp - dq));
  }
  return kept;
}

// The part of the floor that lies between the near and far planes: what is
// nearer or farther is clipped away and leaves the sky showing.
Outline visibleFloor(const CameraView& view, const SkyCover& cover) {
  Outline floor;
  for (const Vec3& corner : cover.corners) floor.corners[floor.count++] = corner;
  // A perspective projection's third row: z' = a z + b w, with z = -depth.
  const float a = view.projection.at(2, 2), b = view.projection.at(2, 3);
  const float nearDepth = b / (a - 1), farDepth = b / (a + 1);
  auto depth = [&view](Vec3 p) { return -view.view.transformPoint(p).z; };
  floor = clip(floor, [&](Vec3 p) { return depth(p) - nearDepth; });
  return clip(floor, [&](Vec3 p) { return farDepth - depth(p); });
}

}  // namespace

FrameRect skyBounds(const CameraView& view, const SkyCover& cover, int width, int height) {
  const FrameRect whole{0, 0, width, height};
  const bool perspective = view.projection.at(3, 2) != 0;
  if (!cover.set || !perspective || width <= 0 || height <= 0) return whole;
  const auto& c = cover.corners;
  const Vec3 eye = view.eye;
  const Vec3 up = (c[1] - c[0]).cross(c[2] - c[0]);
  const float above = up.dot(eye - c[0]);
  if (!(above > 1e-6f * up.length() * (eye - c[0]).length())) return whole;

  // A ray meets the floor exactly when it lies inside every plane through the
  // eye and one of the floor's sides; the sky can show where it lies outside
  // one of them. The ray under a screen point (x, y) is rays * (x, y, 1, 0), so
  // each outside is a half-plane of the screen.
  const Outline floor = visibleFloor(view, cover);
  if (floor.count < 3) return whole;
  const Mat4 rays = skyRayMatrix(view);
  const Vec3 rx = column(rays, 0), ry = column(rays, 1), rz = column(rays, 2);
  const float margin = kMarginPixels * 2 / static_cast<float>(std::min(width, height));
  ScreenBox box;
  for (std::size_t i = 0; i < floor.count; ++i) {
    // Counter-clockwise seen from the eye's side: this normal points out.
    const Vec3 out = (floor.corners[i] - eye).cross(floor.corners[(i + 1) % floor.count] - eye);
    if (!(out.length() > 0)) continue;  // a side clipped down to a point
    const float a = out.dot(rx), b = out.dot(ry);
    addHalfPlane(box, a, b, out.dot(rz) + margin * std::hypot(a, b));
  }
  if (box.maxX < box.minX || box.maxY < box.minY) return {};
  auto pixel = [](float ndc, int size) {
    return std::clamp((ndc + 1) * 0.5f * static_cast<float>(size), 0.0f, static_cast<float>(size));
  };
  const int x0 = static_cast<int>(std::floor(pixel(box.minX, width)));
  const int x1 = static_cast<int>(std::ceil(pixel(box.maxX, width)));
  const int y0 = static_cast<int>(std::floor(pixel(box.minY, height)));
  const int y1 = static_cast<int>(std::ceil(pixel(box.maxY, height)));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
