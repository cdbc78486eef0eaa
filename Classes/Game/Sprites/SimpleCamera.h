#pragma once
// The chase camera: a perspective camera that always looks from its eye at its
// target with the world's z axis as up. It is driven either by moving the
// target (the eye follows rigidly) or by placing the eye in polar coordinates
// around the target (the start sweep), and keeps the polar form of the eye so
// callers can read, change and write it back.

#include "engine/scene/Camera.h"

class SimpleCamera : public engine::Camera {
 public:
  // Target first, then eye. Empty when the projection cannot be set up.
  static engine::RefPtr<SimpleCamera> create(engine::Vec3 target, engine::Vec3 eye);

  engine::Vec3 getTarget() const { return target_; }
  engine::Vec3 getEye() const { return eye_; }
  // (azimuth, elevation, distance): radians from +x towards +y, radians above
  // the x-y plane, world units.
  engine::Vec3 getPolarPosition() const { return polarPosition_; }

  // Moves the target and keeps the eye's offset from it.
  void updateTarget(engine::Vec3 newTarget);
  void updatePosition(engine::Vec3 newEye);
  // Stores `polar` as given, angles not normalised.
  void updatePositionWithPolarCoord(engine::Vec3 polar);

  // The aspect follows the window's.
  void onDesignSizeChanged(engine::Size designSize) override;

  // Places the node at `eye` looking at `target`; the stored fields stay.
  using Node::setPosition;
  void setPosition(engine::Vec3 eye, engine::Vec3 target);

  // The world's up made perpendicular to `direction`, normalised.
  static engine::Vec3 calculateTopVector(engine::Vec3 direction);
  static engine::Vec3 convertOrthToPolar(engine::Vec3 point, engine::Vec3 origin);
  static engine::Vec3 convertPolarToOrth(engine::Vec3 polar, engine::Vec3 origin);

  static constexpr float kFieldOfView = 100;
  static constexpr float kNearPlane = 1;
  static constexpr float kFarPlane = 3000;

 private:
  explicit SimpleCamera(const engine::Mat4& projection) : Camera(Kind::Perspective, projection) {}
  void init(engine::Vec3 target, engine::Vec3 eye);

  engine::Vec3 target_;
  engine::Vec3 eye_;
  engine::Vec3 polarPosition_;
};
