#include "ChaseShot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Mat4.h"

namespace contactsheet {

using engine::Vec3;

ShotView chaseShot(const engine::Aabb& bounds, const ShotLens& lens) {
  constexpr float kDegree = std::numbers::pi_v<float> / 180;
  const float elevation = lens.elevationDegrees * kDegree, azimuth = lens.azimuthDegrees * kDegree;
  const Vec3 centre = (bounds.min + bounds.max) * 0.5f;
  // The camera's frame: it looks along `forward`, from the eye's side and above.
  const Vec3 forward{-std::cos(elevation) * std::cos(azimuth),
                     -std::cos(elevation) * std::sin(azimuth), -std::sin(elevation)};
  const Vec3 right = engine::normalized(forward.cross({0, 0, 1}));
  const Vec3 up = right.cross(forward);
  const float tanY = std::tan(lens.fovYDegrees * std::numbers::pi_v<float> / 360);
  const float tanX = tanY * lens.aspect;
  float distance = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                 corner & 4 ? bounds.max.z : bounds.min.z};
    const Vec3 d = p - centre;
    // In front of an eye at `distance` behind the centre, the corner is
    // (d.right, d.up) across at depth distance + d.forward.
    const float depth = d.dot(forward);
    distance = std::max({distance, std::abs(d.dot(right)) * lens.margin / tanX - depth,
                         std::abs(d.dot(up)) * lens.margin / tanY - depth});
  }
  return {centre - forward * distance, centre};
}

}  // namespace contactsheet
