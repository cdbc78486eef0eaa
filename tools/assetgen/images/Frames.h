#pragma once
// The pictures of the sprite atlas, one painter per frame name.

#include <string>
#include <vector>

#include "common/Image.h"

namespace assetgen::images {

struct Frame {
  std::string name;
  Image image;
};

// Every frame of the atlas, painted; the names are those of the media catalogue.
std::vector<Frame> paintFrames();
// The frames of the English names' atlas.
std::vector<Frame> paintEnglishNameFrames();

}  // namespace assetgen::images
