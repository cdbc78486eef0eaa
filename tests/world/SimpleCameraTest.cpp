/*
 * Checks a camera that keeps its eye both as a point and in polar form around a target. The first
 * tests call the static conversions directly, in each direction and then as a round trip, with
 * polar vectors read as azimuth from +x, elevation and distance. The fixture tests then build
 * cameras and move them by polar form, by target and by eye, after which stored fields, node
 * position and projected view must still agree. The last test covers the one move that leaves the
 * stored fields behind.
 */
#include "Game/Sprites/SimpleCamera.h"

#include <gtest/gtest.h>

#include <numbers>

#include "SceneHarness.h"

namespace {

using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;

// Compares per component with an absolute bound, so a tolerance of 0 demands equal values; the
// tests use that where a value should be stored or recomputed identically.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SimpleCameraPolar, OrthogonalToPolar) {
  const Vec3 origin{10, -20, 5};
  struct Case {
    const char* name;
    Vec3 offset;
    Vec3 polar;
  };
  // Two right triangles give each row. For {-3, 3, sqrt 18} the horizontal length is also sqrt 18,
  // so the elevation is pi/4, the distance sqrt(18 + 18) = 6 and the azimuth 3 pi/4. With no
  // horizontal part the azimuth is expected to be 0.
  const Case cases[] = {
      {"the origin itself", {0, 0, 0}, {0, 0, 0}},
      {"straight above", {0, 0, 7}, {0, kHalfPi, 7}},
      {"straight below", {0, 0, -7}, {0, -kHalfPi, 7}},
      {"level, towards +x", {3, 0, 0}, {0, 0, 3}},
      {"level, towards -y (behind)", {0, -4, 0}, {-kHalfPi, 0, 4}},
      {"level, towards -x", {-2, 0, 0}, {kPi, 0, 2}},
      {"up and to the front left", {-3, 3, std::sqrt(18.0f)}, {3 * kPi / 4, kPi / 4, 6}},
      {"down and behind right", {1, -1, -std::sqrt(2.0f)}, {-kPi / 4, -kPi / 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(SimpleCamera::convertOrthToPolar(origin + c.offset, origin), c.polar, 1e-5f);
  }
}

TEST(SimpleCameraPolar, PolarToOrthogonalWorkedValues) {
  const Vec3 origin{0, 60, -5};
  struct Case {
    const char* name;
    Vec3 polar;
    Vec3 offset;
  };
  // In the first row the horizontal length is 220 * cos(1.134464) = 92.98 and the height 220 *
  // sin(1.134464) = 199.39; azimuth -1.0471976 splits the 92.98 into 46.49 and -80.52. Straight up
  // or down, the azimuth of 1 must have no effect.
  const Case cases[] = {
      {"start of the sweep", {-1.0471976f, 1.134464f, 220}, {46.49f, -80.52f, 199.39f}},
      {"end of the sweep", {-kHalfPi, 0.61086524f, 220}, {0, -180.21f, 126.19f}},
      {"exactly up", {1.0f, kHalfPi, 220}, {0, 0, 220}},
      {"exactly down", {1.0f, -kHalfPi, 220}, {0, 0, -220}},
      {"level", {kPi, 0, 5}, {-5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected offsets are rounded to two decimals, hence the wide tolerance.
    expectNear(SimpleCamera::convertPolarToOrth(c.polar, origin) - origin, c.offset, 0.01f);
  }
}

TEST(SimpleCameraPolar, RoundTripReturnsThePoint) {
  const Vec3 origin{-35, 1200, 3};
  for (float x : {-300.0f, -1.5f, 0.0f, 0.25f, 180.0f})
    for (float y : {-900.0f, -0.5f, 0.0f, 60.0f, 2500.0f})
      for (float z : {-40.0f, 0.0f, 0.75f, 126.0f}) {
        if (x == 0 && y == 0) continue;  // straight above or below: azimuth is lost
        const Vec3 p = origin + Vec3{x, y, z};
        const Vec3 back =
            SimpleCamera::convertPolarToOrth(SimpleCamera::convertOrthToPolar(p, origin), origin);
        SCOPED_TRACE(::testing::Message() << "offset " << x << ", " << y << ", " << z);
        expectNear(back, p, 2e-3f);
      }
}

TEST(SimpleCameraPolar, TopVectorIsTheWorldUpMadePerpendicular) {
  // Each direction has a horizontal part. A vertical one would have no perpendicular with a
  // positive z, and its cross product below would be zero.
  for (Vec3 direction : {Vec3{0, 1, 0}, Vec3{0, 180, -126}, Vec3{-46, 80, -199}, Vec3{3, 0, 0}}) {
    const Vec3 top = SimpleCamera::calculateTopVector(direction);
    EXPECT_NEAR(top.length(), 1, 1e-6f);
    EXPECT_NEAR(top.dot(direction), 0, 1e-3f);
    EXPECT_GT(top.z, 0);
    // It stays in the vertical plane of the view: no sideways tilt.
    EXPECT_NEAR(top.dot(direction.cross({0, 0, 1})), 0, 1e-3f);
  }
}

class SimpleCameraNode : public ::testing::Test {
 protected:
  // The camera looks at the target: it lands in the middle of the screen, and
  // a point above the target lands above the middle.
  void expectLooksAtTarget(const SimpleCamera& camera) {
    const engine::Vec2 centre = camera.project(camera.getTarget());
    EXPECT_NEAR(centre.x, 240, 1e-2f);
    EXPECT_NEAR(centre.y, 160, 1e-2f);
    const engine::Vec2 above = camera.project(camera.getTarget() + Vec3{0, 0, 10});
    EXPECT_NEAR(above.x, 240, 1e-2f);
    EXPECT_GT(above.y, 161);
    expectNear(camera.getPosition3D(), camera.getEye(), 0);
    // Ties the stored polar form to the stored eye, so an update that changed only one of them
    // fails here.
    expectNear(SimpleCamera::convertPolarToOrth(camera.getPolarPosition(), camera.getTarget()),
               camera.getEye(), 1e-3f);
  }

  engine::testing::SceneHarness harness_;
};

TEST_F(SimpleCameraNode, CreationSetsProjectionFlagAndPolarForm) {
  auto camera = SimpleCamera::create({0, 60, -5}, {0, -160, -5});
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->getKind(), engine::Camera::Kind::Perspective);
  EXPECT_EQ(camera->getCameraFlag(), 2u);
  // The target comes first and the eye second: the eye lies 220 behind along -y at the same
  // height, which gives azimuth -pi/2 and elevation 0.
  expectNear(camera->getPolarPosition(), {-kHalfPi, 0, 220}, 1e-5f);
  expectLooksAtTarget(*camera);
  // A point 3000 units ahead is past the far plane's clip: check the frustum
  // instead through its vertical half-angle of 50 degrees at distance 220.
  const float edge = 220 * std::tan(50 * kPi / 180);
  // The edge is 220 * tan 50 = 262.2 above the target, and must land at y = 320, as far above the
  // centre at 160 as the screen's bottom is below it.
  EXPECT_NEAR(camera->project({0, 60, -5 + edge}).y, 320, 0.1f);
}

TEST_F(SimpleCameraNode, UpdatesKeepFieldsAndViewConsistent) {
  auto camera = SimpleCamera::create({0, 60, -5}, {0, -160, -5});
  ASSERT_TRUE(camera);

  camera->updatePositionWithPolarCoord({-1.0471976f, 1.134464f, 220});
  expectNear(camera->getEye() - camera->getTarget(), {46.49f, -80.52f, 199.39f}, 0.01f);
  expectLooksAtTarget(*camera);

  // The eye follows the target rigidly, and a repeated target changes nothing.
  const Vec3 offset = camera->getEye() - camera->getTarget();
  camera->updateTarget({12, 900, 3});
  expectNear(camera->getEye(), Vec3{12, 900, 3} + offset, 1e-3f);
  const Vec3 eye = camera->getEye();
  camera->updateTarget({12, 900, 3});
  expectNear(camera->getEye(), eye, 0);
  expectLooksAtTarget(*camera);

  camera->updatePosition({12, 700, 150});
  // Moving the eye keeps the target set above, so the polar form must be rebuilt around {12, 900,
  // 3}, not around the target given at creation.
  expectNear(camera->getPolarPosition(),
             SimpleCamera::convertOrthToPolar({12, 700, 150}, {12, 900, 3}), 0);
  expectLooksAtTarget(*camera);

  // Angles are stored as given, not folded back into one turn.
  camera->updatePositionWithPolarCoord({-kHalfPi - 2 * kPi, 0.5f, 100});
  expectNear(camera->getPolarPosition(), {-kHalfPi - 2 * kPi, 0.5f, 100}, 0);
  expectLooksAtTarget(*camera);
}

TEST_F(SimpleCameraNode, SetPositionLeavesStoredFields) {
  auto camera = SimpleCamera::create({0, 60, -5}, {0, -160, -5});
  ASSERT_TRUE(camera);
  // This overload moves the node and its view only. The eye and target keep their creation values,
  // so expectLooksAtTarget can't be used and the new view is checked by projecting the point it
  // looks at.
  camera->setPosition(Vec3{50, 0, 100}, Vec3{0, 0, 0});
  expectNear(camera->getPosition3D(), {50, 0, 100}, 0);
  expectNear(camera->getEye(), {0, -160, -5}, 0);
  expectNear(camera->getTarget(), {0, 60, -5}, 0);
  const engine::Vec2 origin = camera->project({0, 0, 0});
  EXPECT_NEAR(origin.x, 240, 1e-2f);
  EXPECT_NEAR(origin.y, 160, 1e-2f);
}

}  // namespace
