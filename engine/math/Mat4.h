#pragma once
// 4x4 matrices for node transforms, views and projections. Column-major like the
// GPU expects: element (row r, column c) is m[c * 4 + r]; points are columns and
// `a * b` applies b first.

#include <array>

#include "engine/math/Geometry.h"

namespace engine {

struct Vec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;
};

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 offset);
  static Mat4 scaling(Vec3 factors);
  // Right-handed rotations about one axis, angle in degrees.
  static Mat4 rotationX(float degrees);
  static Mat4 rotationY(float degrees);
  static Mat4 rotationZ(float degrees);
  // The engine's three-angle rotation: about x first, then y, then z
  // (Rz * Ry * Rx), angles in degrees.
  static Mat4 rotation(Vec3 degrees);
  // OpenGL clip conventions: depth -1 at near, +1 at far; fovY in degrees.
  static Mat4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Mat4 orthographic(float left, float right, float bottom, float top, float zNear,
                           float zFar);
  // The view matrix of an eye at `eye` looking at `target`, `up` kept as close to
  // the screen's up as the viewing direction allows. The view looks along -z.
  static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);

  float at(int row, int column) const { return m[column * 4 + row]; }
  float& at(int row, int column) { return m[column * 4 + row]; }

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  bool operator==(const Mat4&) const = default;

  // w = 1, no perspective divide.
  Vec3 transformPoint(Vec3 p) const;
  // w = 0: rotation and scale only.
  Vec3 transformVector(Vec3 v) const;
  Vec3 getTranslation() const { return {m[12], m[13], m[14]}; }

  // Nothing sensible exists for a singular matrix: it answers the identity and
  // `invertible` (when given) is set false.
  Mat4 inverse(bool* invertible = nullptr) const;
  Mat4 transposed() const;

  // The angles that `rotation()` turns back into this matrix's rotation part
  // (which must be a pure rotation). Near the poles of y (±90°) x is set to 0.
  Vec3 toEulerDegrees() const;
};

// A 2D rectangle transformed by `transform` (z = 0), as the axis-aligned box
// of its four corners.
Rect transformRect(const Mat4& transform, const Rect& rect);

Vec3 normalized(Vec3 v);

}  // namespace engine
