#pragma once
// Packs painted frames into one texture and describes them in an XML property
// list (format 2: frame, offset, rotated, source colour rect and source size per
// frame; metadata with the texture's file name and size).

#include <optional>
#include <string>
#include <vector>

#include "common/Image.h"
#include "images/Frames.h"

namespace assetgen::images {

struct Atlas {
  Image texture{0, 0};
  std::string propertyList;
};

// Nothing (with a message) when the frames do not fit a 2048 x 2048 texture.
std::optional<Atlas> buildAtlas(const std::vector<Frame>& frames, const std::string& textureName);

}  // namespace assetgen::images
