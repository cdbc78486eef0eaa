/*
 * Checks the rectangle engine::skyBounds returns for drawing the sky when a floor hides part of
 * it. perspectiveView and floorCover build the inputs; the first test then samples pixels and asks
 * meetsFloor, an independent ray calculation, whether leaving each one out was right. The second
 * test compares whole rectangles for views where the floor hides nothing usable or fills the
 * frame.
 */
#include "engine/render/SkyCover.h"

#include <gtest/gtest.h>

#include "engine/render/RenderPass.h"

namespace {

using engine::CameraView;
using engine::FrameRect;
using engine::Mat4;
using engine::SkyCover;
using engine::Vec3;

// 960 / 640 is the 1.5 aspect ratio given to perspectiveView; change them together.
constexpr int kWidth = 960, kHeight = 640;

// Used both to build the projection and as the least depth meetsFloor accepts, so the two agree on
// what is clipped.
constexpr float kNear = 1;

CameraView perspectiveView(Vec3 eye, Vec3 target, Vec3 up = {0, 0, 1}, float farPlane = 5000) {
  CameraView view;
  view.eye = eye;
  view.view = Mat4::lookAt(eye, target, up);
  view.projection = Mat4::perspective(60, 1.5f, kNear, farPlane);
  view.viewProjection = view.projection * view.view;
  view.depthTest = true;
  return view;
}

// A town's floor on z = 0, counter-clockwise seen from above.
SkyCover floorCover(float left, float right, float nearY, float farY) {
  SkyCover cover;
  // The order matters twice: its winding tells which side covers, and meetsFloor reads corners 0
  // and 2 as the lowest and highest x and y.
  cover.corners = {Vec3{left, nearY, 0}, {right, nearY, 0}, {right, farY, 0}, {left, farY, 0}};
  cover.set = true;
  return cover;
}

// Whether the ray through pixel (x, y) (rows from the bottom) meets the floor
// between the near and far planes: worked out from the inverse of the
// camera's projection, not from the sky's rays.
bool meetsFloor(const CameraView& view, const SkyCover& cover, float farPlane, float x, float y) {
  const Mat4 toWorld = view.viewProjection.inverse();
  const float ndcX = x / kWidth * 2 - 1, ndcY = y / kHeight * 2 - 1;
  // Depth 1 in normalised coordinates is the far plane; dividing by w gives the world point there.
  const engine::Vec4 far = toWorld * engine::Vec4{ndcX, ndcY, 1, 1};
  const Vec3 ray = Vec3{far.x / far.w, far.y / far.w, far.z / far.w} - view.eye;
  // A level or rising ray never comes down to z = 0, given an eye above it; this also keeps the
  // division below from a zero divisor.
  if (ray.z >= 0) return false;
  // With the eye at z = 120 and ray.z = -240, t is 0.5: the floor is met halfway to the far plane.
  const float t = -view.eye.z / ray.z;
  const Vec3 hit = view.eye + ray * t;
  const Vec3 low = cover.corners[0], high = cover.corners[2];
  // The camera looks along negative z in view space, so the sign is turned to get a positive
  // depth.
  const float depth = -view.view.transformPoint(hit).z;
  return hit.x >= low.x && hit.x <= high.x && hit.y >= low.y && hit.y <= high.y && depth >= kNear &&
         depth <= farPlane;
}

// Right and top edges are exclusive, so a rectangle of no width or height holds no pixel.
bool inside(const FrameRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Every pixel left out is one whose ray meets the floor, and the bounds are
// tight: within a few rows of their lower edge a ray misses it.
TEST(SkyBounds, LeaveOutOnlyPixelsWhoseRaysMeetTheFloor) {
  struct Case {
    const char* name;
    CameraView view;
    SkyCover cover;
    bool mostlyLeftOut;  // the floor's edges in view lie high in the frame
    // Must repeat the far plane given to perspectiveView, since meetsFloor takes it separately.
    float farPlane = 5000;
  };
  const Case cases[] = {
      {"chase camera", perspectiveView({0, -200, 120}, {0, 60, -5}),
       floorCover(-3160, 3160, -150, 3000), true},
      {"rolled", perspectiveView({0, -200, 120}, {0, 60, -5}, {0.2f, 0, 1}),
       floorCover(-3160, 3160, -150, 3000), true},
      {"turned towards a side", perspectiveView({0, -200, 120}, {300, 60, -5}),
       floorCover(-800, 800, -150, 3000), false},
      {"from behind the near end", perspectiveView({0, -600, 300}, {0, 60, -5}),
       floorCover(-3160, 3160, -150, 3000), false},
      {"reaching past the far plane", perspectiveView({0, -200, 120}, {0, 60, -5}, {0, 0, 1}, 1500),
       floorCover(-3160, 3160, -150, 3000), true, 1500},
      {"under the near plane", perspectiveView({0, -200, 0.5f}, {0, 60, 0.2f}),
       floorCover(-3160, 3160, -150, 3000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameRect bounds = engine::skyBounds(c.view, c.cover, kWidth, kHeight);
    ASSERT_GT(bounds.width, 0);
    ASSERT_GT(bounds.height, 0);
    if (c.mostlyLeftOut) {
      EXPECT_LT(bounds.width * bounds.height, kWidth * kHeight / 2);
    }
    int missedNearEdge = 0;
    for (int y = 0; y < kHeight; ++y) {
      // Every sixteenth row is sampled in full and the others at each seventh pixel, which keeps
      // the ray count down.
      for (int x = 0; x < kWidth; x += (y % 16 == 0 ? 1 : 7)) {
        const bool meets = meetsFloor(c.view, c.cover, c.farPlane, static_cast<float>(x) + 0.5f,
                                      static_cast<float>(y) + 0.5f);
        if (!inside(bounds, x, y)) {
          ASSERT_TRUE(meets) << "pixel " << x << ", " << y << " may show the sky";
        } else if (!meets && y < bounds.y + 6) {
          ++missedNearEdge;
        }
      }
    }
    EXPECT_GT(missedNearEdge, 0) << "bounds from row " << bounds.y << " are loose";
  }
}

TEST(SkyBounds, TheWholeFrameUnlessTheCoverCanHideSomething) {
  const CameraView chase = perspectiveView({0, -200, 120}, {0, 60, -5});
  const SkyCover town = floorCover(-3160, 3160, -150, 3000);
  CameraView orthographic = chase;
  orthographic.projection = Mat4::orthographic(0, 480, 0, 320, -1024, 1024);
  SkyCover upsideDown = town;
  // Swapping opposite corners 1 and 3 reverses the winding but leaves the same rectangle.
  std::swap(upsideDown.corners[1], upsideDown.corners[3]);
  struct Case {
    const char* name;
    CameraView view;
    SkyCover cover;
    FrameRect expected;
  };
  const FrameRect whole{0, 0, kWidth, kHeight};
  const Case cases[] = {
      {"no cover", chase, SkyCover{}, whole},
      {"orthographic", orthographic, town, whole},
      {"camera below the floor", perspectiveView({0, -200, -50}, {0, 60, -5}), town, whole},
      {"camera in its plane", perspectiveView({0, -200, 0}, {0, 60, 0}), town, whole},
      {"seen from the side it does not cover", chase, upsideDown, whole},
      {"looking down onto it", perspectiveView({0, 500, 300}, {0, 500, 0}, {0, 1, 0}), town, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameRect bounds = engine::skyBounds(c.view, c.cover, kWidth, kHeight);
    // An expected width of 0 means nothing of the sky is left to draw; either side may be zero,
    // and the position is not compared.
    if (c.expected.width == 0) {
      EXPECT_TRUE(bounds.width == 0 || bounds.height == 0);
    } else {
      EXPECT_EQ(bounds, c.expected);
    }
  }
}

}  // namespace
