#pragma once
// A bitmap font in the BMFont text format: outlined glyphs drawn with FreeType
// and packed on one PNG page.

#include <optional>
#include <string>

#include "common/Image.h"
#include "media/Paint.h"
#include "media/Text.h"

namespace assetgen::fonts {

struct FontStyle {
  int pixelSize = 32;
  engine::Color4B top{255, 255, 255, 255};  // fill at the top of the letters
  engine::Color4B bottom{255, 255, 255, 255};
  engine::Color4B outline{38, 48, 92, 255};
  float outlineWidth = 4;
  float shadow = 3;
};

struct BitmapFont {
  std::string description;  // the .fnt text
  Image page{0, 0};
};

// The font for every code point of `characters` the face has; nothing (with a
// message) when one is missing from the face or the page overflows.
std::optional<BitmapFont> buildFont(const media::FontFace& face, const std::string& faceName,
                                    const std::u32string& characters, const FontStyle& style,
                                    const std::string& pageFile);

}  // namespace assetgen::fonts
