/*
 * Keeps a perspective camera aimed at a target, with its eye held both as a point and as polar
 * coordinates about that target. Each update method changes one of these, brings the others into
 * line and ends in setPosition(), which moves the node and then turns it with z as the upward
 * direction. In a polar vector x is the azimuth and y the elevation, both in radians, and z is the
 * distance.
 */
#include "Game/Sprites/SimpleCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using engine::Vec3;

namespace {

Vec3 normalised(Vec3 v) {
  const float length = v.length();
  return length > 0 ? v * (1 / length) : Vec3{};
}

}  // namespace

engine::RefPtr<SimpleCamera> SimpleCamera::create(Vec3 target, Vec3 eye) {
  const engine::Size win = engine::Director::getInstance().getWinSize();
  // Written as a negated test so that a NaN size is refused along with zero and negative ones,
  // before the division below.
  if (!(win.width > 0 && win.height > 0)) {
    engine::logWarning("SimpleCamera: no window to take the aspect ratio from (%f x %f)",
                       static_cast<double>(win.width), static_cast<double>(win.height));
    return nullptr;
  }
  const float aspect = win.width / win.height;
  auto camera = engine::RefPtr<SimpleCamera>::adopt(
      new SimpleCamera(engine::Mat4::perspective(kFieldOfView, aspect, kNearPlane, kFarPlane)));
  camera->init(target, eye);
  return camera;
}

void SimpleCamera::onDesignSizeChanged(engine::Size designSize) {
  Camera::onDesignSizeChanged(designSize);
  if (designSize.width > 0 && designSize.height > 0)
    setPerspective(kFieldOfView, designSize.width / designSize.height, kNearPlane, kFarPlane);
}

void SimpleCamera::init(Vec3 target, Vec3 eye) {
  setPosition(eye, target);
  setCameraFlag(engine::CameraFlag::User1);
  target_ = target;
  eye_ = eye;
  polarPosition_ = convertOrthToPolar(eye, target);
}

void SimpleCamera::updateTarget(Vec3 newTarget) {
  // The offset must be taken before target_ changes. With target (0, 0, 0) and eye (0, -300, 400),
  // a new target (0, 100, 0) puts the eye at (0, -200, 400), so view direction and distance stay
  // the same.
  const Vec3 offset = target_ - eye_;
  target_ = newTarget;
  eye_ = newTarget - offset;
  polarPosition_ = convertOrthToPolar(eye_, target_);
  setPosition(eye_, target_);
}

void SimpleCamera::updatePosition(Vec3 newEye) {
  eye_ = newEye;
  polarPosition_ = convertOrthToPolar(eye_, target_);
  setPosition(eye_, target_);
}

void SimpleCamera::updatePositionWithPolarCoord(Vec3 polar) {
  eye_ = convertPolarToOrth(polar, target_);
  // The caller's angles are stored as given, not recomputed from the eye, so an azimuth beyond pi
  // is not wrapped.
  polarPosition_ = polar;
  setPosition(eye_, target_);
}

void SimpleCamera::setPosition(Vec3 eye, Vec3 target) {
  setPosition3D(eye);
  lookAt(target, calculateTopVector(target - eye));
}

Vec3 SimpleCamera::calculateTopVector(Vec3 direction) {
  const Vec3 n = normalised(direction);
  const Vec3 up{0, 0, 1};
  // Takes away the part of z that lies along the view, leaving a vector at right angles to it:
  // direction (0, 1, -1) gives about (0, 0.71, 0.71).
  return normalised(up - n * up.dot(n));
}

// An offset of (0, -300, 400) gives distance 500, elevation acos(300 / 500), about 0.93, and
// azimuth -pi / 2. A point at the origin gives all zeros, and one straight above or below keeps
// azimuth 0.
Vec3 SimpleCamera::convertOrthToPolar(Vec3 point, Vec3 origin) {
  const Vec3 d = point - origin;
  const double r = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                             static_cast<double>(d.z) * d.z);
  Vec3 polar{0, 0, static_cast<float>(r)};
  if (!(r > 0)) return polar;
  const double sign = d.z > 0 ? 1.0 : -1.0;
  if (d.x != 0 || d.y != 0) {
    const double horizontal = std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
    // Rounding can put the ratio a hair above 1, where acos has no value.
    polar.y = static_cast<float>(sign * std::acos(std::min(1.0, horizontal / r)));
    polar.x = static_cast<float>(std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)));
  } else {
    polar.y = static_cast<float>(sign * std::numbers::pi / 2);
  }
  return polar;
}

Vec3 SimpleCamera::convertPolarToOrth(Vec3 polar, Vec3 origin) {
  const double azimuth = polar.x;
  const double elevation = polar.y;
  const double r = polar.z;
  Vec3 v{0, 0, static_cast<float>(r * std::sin(elevation))};
  // At a quarter turn or beyond, x and y stay exactly 0, so a vertical offset converted to polar
  // and back gains no sideways drift from rounding.
  if (elevation > -std::numbers::pi / 2 && elevation < std::numbers::pi / 2) {
    const double c = r * std::cos(elevation);
    v.x = static_cast<float>(c * std::cos(azimuth));
    v.y = static_cast<float>(c * std::sin(azimuth));
  }
  return origin + v;
}
