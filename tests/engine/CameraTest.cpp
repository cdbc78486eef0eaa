#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SceneHarness.h"
#include "engine/base/Log.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

// The chase set-up: eye behind and above the target, z up.
RefPtr<Camera> chaseCamera(Vec3 eye, Vec3 target) {
  const Size win = Director::getInstance().getWinSize();
  auto camera = Camera::createPerspective(100, win.width / win.height, 1, 3000);
  camera->setPosition3D(eye);
  camera->lookAt(target, {0, 0, 1});
  return camera;
}

TEST(Camera, PerspectiveProjectsToDesignUnitsFromTheBottomLeft) {
  SceneHarness harness;
  const Vec3 target{0, 60, -5};
  auto camera = chaseCamera({0, -100, 80}, target);
  const Camera::ScreenPoint centre = camera->projectToScreen(target);
  EXPECT_TRUE(centre.inFront);
  EXPECT_NEAR(centre.point.x, 240, 1e-2f);
  EXPECT_NEAR(centre.point.y, 160, 1e-2f);
  // Right of the target (+x) is right on screen; farther up the road is higher.
  EXPECT_GT(camera->project({50, 60, -5}).x, 240);
  EXPECT_GT(camera->project({0, 500, -5}).y, 160);
  // Screen back to the world: the point lies on the ray through the pixel.
  const Vec3 world{30, 200, 0};
  const Vec2 screen = camera->project(world);
  const Vec3 nearPoint = camera->unproject(screen, -1);
  const Vec3 farPoint = camera->unproject(screen, 1);
  const Vec3 ray = normalized(farPoint - nearPoint);
  const Vec3 toWorld = normalized(world - nearPoint);
  EXPECT_NEAR(ray.dot(toWorld), 1, 1e-4f);
}

TEST(Camera, PointsBehindTheEyeNeverLandInView) {
  SceneHarness harness;
  auto camera = chaseCamera({0, 0, 0}, {0, 100, 0});  // looking up the road, level
  struct Case {
    const char* name;
    Vec3 point;
    bool below;
    bool left;
  };
  const Case cases[] = {
      // A naive divide would mirror this one above the centre.
      {"behind and below", {0, -50, -40}, true, false},
      {"straight behind", {0, -50, 0}, true, false},
      {"behind and left", {-80, -10, 0}, false, true},
      {"in the eye's plane, below", {0, 0, -10}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Camera::ScreenPoint p = camera->projectToScreen(c.point);
    EXPECT_FALSE(p.inFront);
    const bool inside = p.point.x >= 0 && p.point.x <= 480 && p.point.y >= 0 && p.point.y <= 320;
    EXPECT_FALSE(inside);
    if (c.below) {
      EXPECT_LT(p.point.y, 0);
    }
    if (c.left) {
      EXPECT_LT(p.point.x, 0);
    }
  }
}

TEST(Camera, OrthographicSeesItsWidthAndHeightFromTheBottomLeftCorner) {
  SceneHarness harness;
  const float w = 480;
  const float h = 320;
  auto camera = Camera::createOrthographic(w, h, 1, 1000);
  // The select screen's set-up: the look-at target sits at the camera's own
  // origin, so it shows at the bottom-left corner.
  const Vec3 target{-w * 0.5f, -(h * 0.5f + 100), -20};
  const float tilt = 30 * static_cast<float>(M_PI) / 180;
  camera->setPosition3D(target + Vec3{0, -220 * std::cos(tilt), 220 * std::sin(tilt)});
  camera->lookAt(target, {0, 1, 0});
  const Vec2 corner = camera->project(target);
  EXPECT_NEAR(corner.x, 0, 1e-2f);
  EXPECT_NEAR(corner.y, 0, 1e-2f);
  // The world origin: half a width across, a little below the middle.
  const Vec2 origin = camera->project({0, 0, 0});
  EXPECT_NEAR(origin.x, w * 0.5f, 1e-2f);
  EXPECT_GT(origin.y, 0);
  EXPECT_LT(origin.y, h * 0.5f);
  // Sizes do not shrink with distance.
  const float nearWidth = camera->project({10, 0, 0}).x - origin.x;
  const float farWidth = camera->project({10, 400, 0}).x - camera->project({0, 400, 0}).x;
  EXPECT_NEAR(nearWidth, farWidth, 1e-3f);
}

TEST(Camera, BadProjectionsAreRefused) {
  SceneHarness harness;
  LogCapture log;
  EXPECT_EQ(Camera::createPerspective(0, 1.5f, 1, 100), nullptr);
  EXPECT_EQ(Camera::createPerspective(60, 1.5f, 10, 5), nullptr);
  EXPECT_EQ(Camera::createOrthographic(0, 320, 1, 100), nullptr);
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
