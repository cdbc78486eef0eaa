/*
 * Checks that chaseShot() places the camera so that a box is seen whole, from the wanted direction
 * and as large as the margin allows. Each case takes the eye and target it returns, measures their
 * angles, then projects the box's corners.
 */
#include "ChaseShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Mat4.h"

namespace {

using contactsheet::chaseShot;
using contactsheet::ShotLens;
using engine::Aabb;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

struct ShotCase {
  const char* what;
  Aabb box;
  float azimuth;
};

// The contact sheet's framing: the box seen at the chase camera's elevation,
// every corner on screen, the outermost one close to the frame's edge.
TEST(ChaseShot, FramesTheWholeBoxAndFillsTheTile) {
  const ShotCase cases[] = {
      {"flat road piece", {{-100, 0, -1}, {100, 60, 0}}, -90},
      {"scooter", {{-6, -15, 0}, {6, 15, 30.4f}}, -90},
      {"bus", {{-15, -35, 0}, {15, 35, 40}}, -90},
      {"tower off its origin", {{-120, -90, 0}, {120, 90, 400}}, -135},
      {"lamp reaching over the road", {{-28.5f, -4, 0}, {2, 4, 88}}, -90},
  };
  ShotLens lens;
  lens.aspect = 240.0f / 180.0f;
  for (const ShotCase& c : cases) {
    lens.azimuthDegrees = c.azimuth;
    const auto shot = chaseShot(c.box, lens);
    const Vec3 offset = shot.eye - shot.target;
    // The height over the distance is the sine of the elevation: at 35 degrees z is about 0.574 of
    // the length.
    const float elevation = std::asin(offset.z / offset.length()) * 180 / std::numbers::pi_v<float>;
    EXPECT_NEAR(elevation, 35, 0.01) << c.what;
    EXPECT_NEAR(std::atan2(offset.y, offset.x) * 180 / std::numbers::pi_v<float>, c.azimuth, 0.01)
        << c.what;
    const Mat4 toClip = Mat4::perspective(lens.fovYDegrees, lens.aspect, 0.1f, 10000) *
                        Mat4::lookAt(shot.eye, shot.target, {0, 0, 1});
    float outermost = 0;
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the number choose max or min for x, y and z: corner 5 is max x, min y,
      // max z.
      const Vec4 p = toClip * Vec4{corner & 1 ? c.box.max.x : c.box.min.x,
                                   corner & 2 ? c.box.max.y : c.box.min.y,
                                   corner & 4 ? c.box.max.z : c.box.min.z, 1};
      ASSERT_GT(p.w, 0) << c.what << ": a corner behind the camera";
      outermost = std::max({outermost, std::abs(p.x / p.w), std::abs(p.y / p.w)});
    }
    // After division by w the frame's edges lie at 1, so a margin of 1.25 would put the outermost
    // corner at 0.8.
    EXPECT_NEAR(outermost, 1 / lens.margin, 0.01) << c.what;
  }
}

}  // namespace
