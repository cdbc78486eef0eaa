#pragma once
// The sky: six cube faces for the driving screen and one face that the select
// and reward screens put on all six sides. The screens tint the sky, so the
// pictures are light greys with whiter clouds and take their colour from the tint.

#include <string>
#include <vector>

#include "common/Image.h"

namespace assetgen::images {

struct SkyFace {
  std::string name;
  Image image;
};

// The faces in the order +x, -x, +y, -y, +z, -z, then the select screen's face.
std::vector<SkyFace> paintSky(int faceSize);

}  // namespace assetgen::images
