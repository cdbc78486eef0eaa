#pragma once
// The sky's cube faces +x, -x, +y, -y, +z, -z as the engine's skybox shows them:
// the direction through the point (s, t) of a face, s and t in -1..1, s running
// right and t down the picture. Seen from inside, each side face stands upright
// (its top towards +z, the world's up) and unmirrored; the renderer stores the
// faces in a y-up cube map with y and z swapped, and this table is that mapping
// read back in world axes, so the sky meets itself at every edge on screen.

namespace assetgen::media {

struct Direction {
  float x, y, z;
};

inline Direction cubeFaceDirection(int face, float s, float t) {
  switch (face) {
    case 0:
      return {1, -s, -t};
    case 1:
      return {-1, s, -t};
    case 2:
      return {s, 1, -t};
    case 3:
      return {-s, -1, -t};
    case 4:
      return {s, t, 1};
    default:
      return {s, -t, -1};
  }
}

}  // namespace assetgen::media
