/*
 * Builds a camera's projection from checked values and maps points between the world and the
 * screen. The view matrix is worked out from the node's placement on each call, so moving the
 * camera or its parent needs no refresh. Projecting and unprojecting both go through the combined
 * matrix and the director's current visible size, so their results hold for the window as it is
 * now.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameGatherer.h"

namespace engine {

namespace {

bool perspectiveMakesSense(float fovYDegrees, float aspect, float zNear, float zFar) {
  // A NaN fails these comparisons too, so it is refused along with zero and negative values.
  if (fovYDegrees > 0 && fovYDegrees < 180 && aspect > 0 && zNear > 0 && zFar > zNear) return true;
  logWarning("perspective camera: bad projection (fov %f, aspect %f, near %f, far %f)",
             static_cast<double>(fovYDegrees), static_cast<double>(aspect),
             static_cast<double>(zNear), static_cast<double>(zFar));
  return false;
}

bool orthographicMakesSense(float width, float height, float zNear, float zFar) {
  // The depths need only differ, since nothing is divided by distance here: the director's 2D
  // camera passes a negative near value.
  if (width > 0 && height > 0 && zFar != zNear) return true;
  logWarning("orthographic camera: bad projection (%f x %f, near %f, far %f)",
             static_cast<double>(width), static_cast<double>(height), static_cast<double>(zNear),
             static_cast<double>(zFar));
  return false;
}

}  // namespace

RefPtr<Camera> Camera::createPerspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  if (!perspectiveMakesSense(fovYDegrees, aspect, zNear, zFar)) return nullptr;
  return RefPtr<Camera>::adopt(
      new Camera(Kind::Perspective, Mat4::perspective(fovYDegrees, aspect, zNear, zFar)));
}

RefPtr<Camera> Camera::createOrthographic(float width, float height, float zNear, float zFar) {
  if (!orthographicMakesSense(width, height, zNear, zFar)) return nullptr;
  return RefPtr<Camera>::adopt(
      new Camera(Kind::Orthographic, Mat4::orthographic(0, width, 0, height, zNear, zFar)));
}

bool Camera::setPerspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  if (kind_ != Kind::Perspective) {
    ENGINE_ASSERT_FAILED("a perspective projection for an orthographic camera");
    return false;
  }
  if (!perspectiveMakesSense(fovYDegrees, aspect, zNear, zFar)) return false;
  projection_ = Mat4::perspective(fovYDegrees, aspect, zNear, zFar);
  return true;
}

bool Camera::setOrthographic(float width, float height, float zNear, float zFar) {
  if (kind_ != Kind::Orthographic) {
    ENGINE_ASSERT_FAILED("an orthographic projection for a perspective camera");
    return false;
  }
  if (!orthographicMakesSense(width, height, zNear, zFar)) return false;
  projection_ = Mat4::orthographic(0, width, 0, height, zNear, zFar);
  return true;
}

void Camera::lookAt(Vec3 target, Vec3 up) {
  const Mat4 view = Mat4::lookAt(getPosition3D(), target, up);
  // The camera's own rotation is the inverse (transpose) of the view's.
  setRotation3D(view.transposed().toEulerDegrees());
}

Mat4 Camera::getViewMatrix() const {
  // Cameras ignore scale: only position and rotation place the eye.
  Mat4 world = Mat4::translation(getPosition3D()) * Mat4::rotation(getRotation3D());
  // Only the camera's own scale is left out; the parent's world transform is applied whole.
  if (const Node* parent = getParent()) world = parent->getNodeToWorldTransform() * world;
  return world.inverse();
}

Camera::ScreenPoint Camera::projectToScreen(Vec3 worldPoint) const {
  const Size size = Director::getInstance().getWinSize();
  const Vec4 clip = getViewProjectionMatrix() * Vec4{worldPoint.x, worldPoint.y, worldPoint.z, 1};
  constexpr float kEpsilon = 1e-6f;
  if (clip.w > kEpsilon) {
    // On a screen 800 wide, clip.x / clip.w = 0.5 gives (0.5 + 1) * 0.5 * 800 = 600.
    return {{(clip.x / clip.w + 1) * 0.5f * size.width, (clip.y / clip.w + 1) * 0.5f * size.height},
            true};
  }
  // Behind the eye the divide would mirror the point into view. Keep the side
  // it lies on and push it well outside the screen instead.
  float x = clip.x;
  float y = clip.y;
  const float reach = std::max(std::abs(x), std::abs(y));
  // A point straight behind has no side to keep and the division below would fail on it, so it is
  // sent below the screen.
  if (reach < kEpsilon) {
    x = 0;
    y = -1;
  } else {
    // Dividing by the larger part puts one coordinate at 1 or -1, which kOutside then carries to
    // 2.5 or -1.5 screen sizes, outside the view either way.
    x /= reach;
    y /= reach;
  }
  constexpr float kOutside = 4;  // in half screens from the centre
  return {{(x * kOutside + 1) * 0.5f * size.width, (y * kOutside + 1) * 0.5f * size.height}, false};
}

Vec3 Camera::unproject(Vec2 screenPoint, float depth) const {
  const Size size = Director::getInstance().getWinSize();
  // Undoes the mapping of projectToScreen: 600 on a screen 800 wide becomes 0.5 again.
  const Vec4 ndc{screenPoint.x / size.width * 2 - 1, screenPoint.y / size.height * 2 - 1, depth, 1};
  const Vec4 p = getViewProjectionMatrix().inverse() * ndc;
  // With w this close to zero the point has no finite place, so the default vector is returned.
  if (std::abs(p.w) < 1e-12f) return {};
  return {p.x / p.w, p.y / p.w, p.z / p.w};
}

void Camera::gather(FrameGatherer& gatherer) {
  gatherer.addCamera(this);
}

}  // namespace engine
