#pragma once
// A bold 5 x 7 pixel font for the few words painted on model textures (the
// distance signs, the shop signs), so that no font file is needed to build the models.

#include <string_view>

#include "common/Image.h"

namespace models {

// Draws `text` centred in the rectangle (x, y, w, h) at the largest whole scale
// that fits with `margin` pixels spare; characters the font lacks are left blank.
void drawPixelText(assetgen::Image& image, std::string_view text, int x, int y, int w, int h,
                   int margin, engine::Color4B colour);

}  // namespace models
