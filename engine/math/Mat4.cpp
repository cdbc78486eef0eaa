/*
 * Builds, combines and inverts 4x4 transforms that are stored column by column and act on column
 * vectors, so in a * b the right-hand factor acts first. Most builders start from a default Mat4,
 * count on it being the identity and fill in only what differs. Angles are in degrees, and the
 * rotations share sinCos.
 */
#include "engine/math/Mat4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

struct SinCos {
  float s;
  float c;
};

SinCos sinCos(float degrees) {
  // Exact quarter turns keep axis-aligned rotations free of rounding noise.
  const float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped == 0) return {0, 1};
  // fmod keeps the sign of its input, so -270 has to be matched beside 90. An angle of 450 wraps
  // to 90 and gives exactly {1, 0}, where the cosine of a rounded pi/2 would leave a tiny
  // remainder.
  if (wrapped == 90 || wrapped == -270) return {1, 0};
  if (wrapped == 180 || wrapped == -180) return {0, -1};
  if (wrapped == 270 || wrapped == -90) return {-1, 0};
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

}  // namespace

Mat4 Mat4::translation(Vec3 offset) {
  Mat4 r;
  r.m[12] = offset.x;
  r.m[13] = offset.y;
  r.m[14] = offset.z;
  return r;
}

Mat4 Mat4::scaling(Vec3 factors) {
  Mat4 r;
  r.m[0] = factors.x;
  r.m[5] = factors.y;
  r.m[10] = factors.z;
  return r;
}

// Positive angles turn y towards z: at 90 degrees (0, 1, 0) becomes (0, 0, 1).
Mat4 Mat4::rotationX(float degrees) {
  const auto [s, c] = sinCos(degrees);
  Mat4 r;
  r.at(1, 1) = c;
  r.at(1, 2) = -s;
  r.at(2, 1) = s;
  r.at(2, 2) = c;
  return r;
}

// The minus sign sits below the diagonal here, unlike in the other two, so that positive angles
// turn z towards x.
Mat4 Mat4::rotationY(float degrees) {
  const auto [s, c] = sinCos(degrees);
  Mat4 r;
  r.at(0, 0) = c;
  r.at(0, 2) = s;
  r.at(2, 0) = -s;
  r.at(2, 2) = c;
  return r;
}

Mat4 Mat4::rotationZ(float degrees) {
  const auto [s, c] = sinCos(degrees);
  Mat4 r;
  r.at(0, 0) = c;
  r.at(0, 1) = -s;
  r.at(1, 0) = s;
  r.at(1, 1) = c;
  return r;
}

// Turns about x first, then y, then z. toEulerDegrees reads the angles back from these elements,
// so the two must change together.
Mat4 Mat4::rotation(Vec3 degrees) {
  // Rz * Ry * Rx written out: node transforms rebuild this every frame they move.
  const auto [sx, cx] = sinCos(degrees.x);
  const auto [sy, cy] = sinCos(degrees.y);
  const auto [sz, cz] = sinCos(degrees.z);
  Mat4 r;
  r.at(0, 0) = cz * cy;
  r.at(0, 1) = cz * sy * sx - sz * cx;
  r.at(0, 2) = cz * sy * cx + sz * sx;
  r.at(1, 0) = sz * cy;
  r.at(1, 1) = sz * sy * sx + cz * cx;
  r.at(1, 2) = sz * sy * cx - cz * sx;
  r.at(2, 0) = -sy;
  r.at(2, 1) = cy * sx;
  r.at(2, 2) = cy * cx;
  return r;
}

// After division by w, z = -zNear lands on -1 and z = -zFar on 1. With planes 1 and 3 the z row is
// -2 and -3: z = -3 gives 6 - 3 = 3, and w = 3 makes that 1. The aspect must not be zero, and the
// planes must differ.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(fovYDegrees * kDegreesToRadians * 0.5f);
  Mat4 r;
  // The identity's diagonal has to go, since a 1 left at (3, 3) would be added to the w taken from
  // -z.
  r.m = {};
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
  r.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
  r.at(3, 2) = -1;
  return r;
}

// Maps each range linearly to -1..1 and leaves w at 1. With left 0 and right 200, x = 50 becomes
// 50 * 0.01 - 1 = -0.5. Opposite bounds must differ, as their differences are divisors.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r;
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -2 / (zFar - zNear);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

// Brings the eye to the origin, looking down -z. The rows are the camera's side, up and backward
// axes, and the last column takes away the eye's position along each. The eye and target must
// differ, or there is no direction to look in.
Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
  const Vec3 forward = normalized(target - eye);
  Vec3 side = forward.cross(up);
  // With forward at (0, 0, 1) the fallback crosses with y, because z would give zero again.
  if (side.length() < 1e-6f) {
    // Up parallel to the view: any perpendicular will do.
    side = forward.cross(std::abs(forward.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0});
  }
  side = normalized(side);
  // The given up need not be perpendicular to the view, so the real one is derived from the two
  // unit axes.
  const Vec3 trueUp = side.cross(forward);
  Mat4 r;
  r.at(0, 0) = side.x;
  r.at(0, 1) = side.y;
  r.at(0, 2) = side.z;
  r.at(1, 0) = trueUp.x;
  r.at(1, 1) = trueUp.y;
  r.at(1, 2) = trueUp.z;
  r.at(2, 0) = -forward.x;
  r.at(2, 1) = -forward.y;
  r.at(2, 2) = -forward.z;
  r.at(0, 3) = -side.dot(eye);
  r.at(1, 3) = -trueUp.dot(eye);
  r.at(2, 3) = forward.dot(eye);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
      r.at(row, c) = sum;
    }
  }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// With w = 1 the translation applies. The resulting w is dropped without a division, so a
// perspective matrix needs the Vec4 product instead.
Vec3 Mat4::transformPoint(Vec3 p) const {
  const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

// With w = 0 the translation drops out: translation({5, 0, 0}) leaves the vector (1, 0, 0) as it
// is, while transformPoint makes it (6, 0, 0).
Vec3 Mat4::transformVector(Vec3 v) const {
  const Vec4 r = *this * Vec4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::transposed() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) r.at(row, c) = at(c, row);
  }
  return r;
}

Mat4 Mat4::inverse(bool* invertible) const {
  // Cofactor expansion (the classic adjugate form), in double for stability.
  std::array<double, 16> a{};
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  std::array<double, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // These four entries are the cofactors of a[0] to a[3], so the determinant comes from work
  // already done.
  const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so small scales count too: a uniform 0.001 has determinant 1e-9 and
  // passes, while 0.00001 has 1e-15 and is treated as singular.
  const bool ok = std::abs(det) > 1e-12;
  if (invertible) *invertible = ok;
  if (!ok) return identity();
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
  return r;
}

// Expects a pure rotation in the upper 3x3, as scale would distort the sine read from (2, 0). The
// clamp keeps rounding just past 1 from making asin return NaN.
Vec3 Mat4::toEulerDegrees() const {
  constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
  const float sy = std::clamp(-at(2, 0), -1.0f, 1.0f);
  const float y = std::asin(sy);
  // Near y = 90 or -90 the x and z turns share one axis, and only their combination can be
  // recovered. x is set to 0 and z takes it all: rotation({30, 90, 0}) reads back as about {0, 90,
  // -30}.
  if (std::abs(sy) > 0.99999f) {
    return {0, y * kRadiansToDegrees, std::atan2(-at(0, 1), at(1, 1)) * kRadiansToDegrees};
  }
  return {std::atan2(at(2, 1), at(2, 2)) * kRadiansToDegrees, y * kRadiansToDegrees,
          std::atan2(at(1, 0), at(0, 0)) * kRadiansToDegrees};
}

// Gives the axis-aligned bounds of the four moved corners. A 2 by 1 rectangle at the origin under
// rotationZ(90) becomes origin (-1, 0), size 1 by 2.
Rect transformRect(const Mat4& transform, const Rect& rect) {
  const Vec2 corners[4] = {{rect.getMinX(), rect.getMinY()},
                           {rect.getMaxX(), rect.getMinY()},
                           {rect.getMinX(), rect.getMaxY()},
                           {rect.getMaxX(), rect.getMaxY()}};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = transform.transformPoint({corners[i].x, corners[i].y, 0});
    // The first corner replaces the initial zeros, which would otherwise stretch the bounds to the
    // origin.
    minX = i == 0 ? p.x : std::min(minX, p.x);
    maxX = i == 0 ? p.x : std::max(maxX, p.x);
    minY = i == 0 ? p.y : std::min(minY, p.y);
    maxY = i == 0 ? p.y : std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// A zero vector comes back as zero instead of being divided by its length.
Vec3 normalized(Vec3 v) {
  const float len = v.length();
  return len > 0 ? v * (1.0f / len) : Vec3{};
}

}  // namespace engine
