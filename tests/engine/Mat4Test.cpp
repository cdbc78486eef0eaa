/*
 * Checks the conventions that code using Mat4 relies on: storage order, order of multiplication,
 * direction of rotation, and the view and clip spaces. Most tests send a point with an easily
 * worked answer through a matrix and compare within a tolerance. The others look at the elements
 * themselves or at the flag that inverse sets.
 */
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

namespace {

using engine::Mat4;
using engine::Rect;
using engine::Vec3;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Mat4, IsColumnMajorAndAppliesTheRightFactorFirst) {
  const Mat4 t = Mat4::translation({1, 2, 3});
  EXPECT_EQ(t.m[12], 1);
  EXPECT_EQ(t.m[13], 2);
  EXPECT_EQ(t.m[14], 3);
  // Scale first, then move.
  const Mat4 m = t * Mat4::scaling({2, 2, 2});
  // The point is doubled to (2, 2, 2) and then moved by (1, 2, 3). The vector below takes the
  // scale but not the move.
  expectNear(m.transformPoint({1, 1, 1}), {3, 4, 5});
  expectNear(m.transformVector({1, 1, 1}), {2, 2, 2});
}

TEST(Mat4, RotationsAreRightHandedAndComposeXThenYThenZ) {
  struct Case {
    Vec3 degrees;
    Vec3 in;
    Vec3 out;
  };
  const Case cases[] = {
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      // x first: y goes to z, then z about z stays; then the y turn takes z to x.
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
      {{90, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1440}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    expectNear(Mat4::rotation(c.degrees).transformPoint(c.in), c.out);
  }
}

TEST(Mat4, EulerAnglesComeBackFromTheRotationMatrix) {
  const Vec3 angles[] = {{10, 20, 30}, {-45, 60, 170}, {0, 0, -90}, {120, -30, 5}, {0, 90, 30}};
  for (Vec3 a : angles) {
    const Mat4 r = Mat4::rotation(a);
    // Matrices are compared and not angles, since different angles can describe the same rotation.
    // With a y angle of 90, as in the last entry, the x and z turns act about the same axis and
    // can't be told apart.
    const Mat4 back = Mat4::rotation(r.toEulerDegrees());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(back.m[i], r.m[i], 1e-5f) << i;
  }
}

TEST(Mat4, InverseUndoesAnAffineTransformAndFlagsSingularOnes) {
  const Mat4 m =
      Mat4::translation({5, -3, 2}) * Mat4::rotation({30, 40, 50}) * Mat4::scaling({2, 3, 4});
  bool ok = false;
  const Mat4 inv = m.inverse(&ok);
  EXPECT_TRUE(ok);
  expectNear(inv.transformPoint(m.transformPoint({1, 2, 3})), {1, 2, 3});

  // A zero scale on y loses that coordinate, so nothing can undo it. The flag is still true from
  // the call above, which proves that a failing inverse writes it.
  const Mat4 flat = Mat4::scaling({1, 0, 1});
  EXPECT_EQ(flat.inverse(&ok), Mat4::identity());
  EXPECT_FALSE(ok);
}

TEST(Mat4, LookAtPutsTheTargetStraightAheadOnMinusZ) {
  const Vec3 eye{0, -160, 100};
  const Vec3 target{0, 60, -5};
  const Mat4 view = Mat4::lookAt(eye, target, {0, 0, 1});
  const Vec3 seen = view.transformPoint(target);
  EXPECT_NEAR(seen.x, 0, 1e-3f);
  EXPECT_NEAR(seen.y, 0, 1e-3f);
  // The camera looks along its negative z, so the target's depth is minus its distance, here about
  // -243.8.
  EXPECT_NEAR(seen.z, -(target - eye).length(), 1e-3f);
  // World up stays up on screen.
  EXPECT_GT(view.transformVector({0, 0, 1}).y, 0);
  // An up vector along the view still gives a usable matrix.
  const Mat4 down = Mat4::lookAt({0, 0, 10}, {0, 0, 0}, {0, 0, 1});
  expectNear(down.transformPoint({0, 0, 0}), {0, 0, -10});
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheClipRange) {
  const Mat4 p = Mat4::perspective(90, 1.5f, 1, 3000);
  // Divides by w as the GPU does after the vertex stage, so that results can be compared with the
  // -1 to 1 range.
  auto ndc = [&](Vec3 v) {
    const engine::Vec4 c = p * engine::Vec4{v.x, v.y, v.z, 1};
    return Vec3{c.x / c.w, c.y / c.w, c.z / c.w};
  };
  EXPECT_NEAR(ndc({0, 0, -1}).z, -1, 1e-5f);
  EXPECT_NEAR(ndc({0, 0, -3000}).z, 1, 1e-4f);
  // 90 degrees vertical: the top edge at distance d is d up.
  EXPECT_NEAR(ndc({0, 10, -10}).y, 1, 1e-5f);
  // The aspect ratio widens the view: at distance 10 the right edge is 10 * 1.5 = 15 out.
  EXPECT_NEAR(ndc({15, 0, -10}).x, 1, 1e-5f);
}

TEST(Mat4, TransformRectGivesTheBoxAroundTheTurnedCorners) {
  const Mat4 m = Mat4::translation({10, 0, 0}) * Mat4::rotationZ(90);
  const Rect box = engine::transformRect(m, Rect(0, 0, 4, 2));
  // The quarter turn takes (4, 2) to (-2, 4), and the move then gives (8, 4). The box so spans 8
  // to 10 in x and 0 to 4 in y, with width and height swapped.
  EXPECT_NEAR(box.origin.x, 8, 1e-5f);
  EXPECT_NEAR(box.origin.y, 0, 1e-5f);
  EXPECT_NEAR(box.size.width, 2, 1e-5f);
  EXPECT_NEAR(box.size.height, 4, 1e-5f);
}

}  // namespace
