#pragma once
// The sky's cube faces +x, -x, +y, -y, +z, -z in the usual cube-map layout: the
// direction through the point (s, t) of a face, s and t in -1..1, t running down
// the picture. The world's z points up, so +z is the zenith face.

namespace assetgen::media {

struct Direction {
  float x, y, z;
};

inline Direction cubeFaceDirection(int face, float s, float t) {
  switch (face) {
    case 0:
      return {1, -t, -s};
    case 1:
      return {-1, -t, s};
    case 2:
      return {s, 1, t};
    case 3:
      return {s, -1, -t};
    case 4:
      return {s, -t, 1};
    default:
      return {-s, -t, -1};
  }
}

}  // namespace assetgen::media
