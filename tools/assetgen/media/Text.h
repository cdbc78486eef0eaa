#pragma once
// Text rasterised with FreeType into coverage masks, and the outlined, shadowed
// lettering drawn from them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Image.h"
#include "media/Paint.h"

namespace assetgen::media {

// A single-channel coverage picture; `baseline` is the row of the text's baseline.
struct Mask {
  int width = 0;
  int height = 0;
  int baseline = 0;
  std::vector<float> alpha;  // rows top to bottom

  float at(int x, int y) const;
};

// Coverage that is the largest of the mask within `radius` pixels (a round
// dilation), `margin` pixels of room added on every side.
Mask dilate(const Mask& mask, float radius);
Mask padded(const Mask& mask, int margin);

// The mask's coverage placed with its top-left corner at (left, top).
Coverage coverageOf(const Mask& mask, float left, float top);

std::vector<char32_t> decodeUtf8(std::string_view text);

class FontFace {
 public:
  // The face in `path`; `embolden` thickens the outlines by that fraction of the
  // pixel size (for faces that come in one weight only). Nothing when unreadable.
  static std::unique_ptr<FontFace> load(const std::string& path, float embolden = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  struct Glyph {
    Mask mask;        // the glyph's ink
    int left = 0;     // from the pen to the mask's left edge
    int top = 0;      // from the baseline up to the mask's top edge
    int advance = 0;  // pen movement in pixels
  };
  std::optional<Glyph> glyph(char32_t code, int pixelSize) const;
  bool hasGlyph(char32_t code) const;
  // Ascender and descender (positive below) at that pixel size.
  int ascender(int pixelSize) const;
  int descender(int pixelSize) const;

  // One line of text, `tracking` extra pixels between letters.
  Mask line(std::string_view text, int pixelSize, int tracking = 0) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The two faces the pictures use: a bold Latin face and a Japanese one.
const FontFace& latinFace();
const FontFace& japaneseFace();
// False (with a message) when either face cannot be loaded.
bool facesAvailable();

struct Lettering {
  Paint fill = flat({255, 255, 255, 255});
  engine::Color4B outline{40, 50, 90, 255};
  float outlineWidth = 4;  // pixels
  float shadow = 3;        // drop of the shadow, pixels; 0 for none
};

// Draws `text` centred at (cx, cy) with the face, size and lettering; returns its
// width in pixels, outline included.
int drawText(Image& image, const FontFace& face, std::string_view text, int pixelSize, float cx,
             float cy, const Lettering& lettering, int tracking = 0);

// The largest pixel size not above `pixelSize` at which the text fits `maxWidth`.
int fittingSize(const FontFace& face, std::string_view text, int pixelSize, float maxWidth);

}  // namespace assetgen::media
