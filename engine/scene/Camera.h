#pragma once
// Cameras. A camera draws the nodes whose camera mask shares a bit with its
// flag. The director draws the cameras of the running scene first, in scene
// order, each on a cleared depth buffer, and its default 2D camera (flag 1,
// orthographic over the design size) last, so the interface lies on top.
//
// A camera looks along its local -z with its local +y up; lookAt turns it.
// Orthographic cameras of width w and height h see [0, w] x [0, h] of their own
// axes, their position being the bottom-left corner.

#include <cstdint>
#include <optional>

#include "engine/math/Mat4.h"
#include "engine/scene/Node.h"

namespace engine {

enum class CameraFlag : std::uint32_t {
  Default = 1,
  User1 = 1u << 1,
  User2 = 1u << 2,
  User3 = 1u << 3,
  User4 = 1u << 4,
};

class Camera : public Node {
 public:
  enum class Kind { Perspective, Orthographic };

  // Field of view vertical, in degrees.
  static RefPtr<Camera> createPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static RefPtr<Camera> createOrthographic(float width, float height, float zNear, float zFar);

  // A new projection of the same kind for a window of another shape; false
  // (and a log line, the projection kept) when the values make none or the
  // camera is of the other kind.
  bool setPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
  bool setOrthographic(float width, float height, float zNear, float zFar);

  Kind getKind() const { return kind_; }
  std::uint32_t getCameraFlag() const { return flag_; }
  void setCameraFlag(CameraFlag flag) { flag_ = static_cast<std::uint32_t>(flag); }
  void setCameraFlag(std::uint32_t flag) { flag_ = flag; }

  // Turns the camera, from where it stands, towards `target` (in its parent's
  // space) with `up` as close to the screen's up as the direction allows.
  void lookAt(Vec3 target, Vec3 up);

  const Mat4& getProjectionMatrix() const { return projection_; }
  Mat4 getViewMatrix() const;
  Mat4 getViewProjectionMatrix() const { return projection_ * getViewMatrix(); }

  struct ScreenPoint {
    Vec2 point;           // design units, origin bottom left
    bool inFront = true;  // false: the point is behind the camera
  };
  // A point behind the camera is reported off screen on the side it lies
  // (below the screen when straight behind), never inside the view.
  ScreenPoint projectToScreen(Vec3 worldPoint) const;
  Vec2 project(Vec3 worldPoint) const { return projectToScreen(worldPoint).point; }
  // The world point under a screen point at normalised depth (-1 near, +1 far).
  Vec3 unproject(Vec2 screenPoint, float depth) const;

  void gather(FrameGatherer& gatherer) override;

 protected:
  Camera(Kind kind, const Mat4& projection) : kind_(kind), projection_(projection) {}

 private:
  Kind kind_;
  Mat4 projection_;
  std::uint32_t flag_ = static_cast<std::uint32_t>(CameraFlag::Default);
};

}  // namespace engine
