#pragma once
// Where to put the camera so that a model is seen the way the chase camera sees
// the road: from behind and above, at a fixed elevation, close enough that the
// model's box fills the view. The azimuth follows the chase camera's polar
// form: -90 degrees is straight behind (-y), -135 behind and to the left, as a
// roadside row on the right is seen from the road.

#include "engine/math/Geometry.h"

namespace contactsheet {

struct ShotView {
  engine::Vec3 eye;
  engine::Vec3 target;
};

struct ShotLens {
  float fovYDegrees = 40;
  float aspect = 4.0f / 3.0f;
  float elevationDegrees = 35;
  float azimuthDegrees = -90;
  float margin = 1.08f;  // the box's farthest corner stays this much inside the frame
};

// Looks at the box's centre; the distance is the least at which all eight
// corners lie inside the frame (times the margin).
ShotView chaseShot(const engine::Aabb& bounds, const ShotLens& lens);

}  // namespace contactsheet
