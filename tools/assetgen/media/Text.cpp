/*
 * Turns UTF-8 text into coverage masks with FreeType and paints them through the fills of Paint.
 * FontFace::line decodes the text, renders glyph by glyph and merges them on a common baseline;
 * drawText then widens that mask into an outline and lays shadow, outline and ink over each other.
 * The pixel size is state inside the FreeType face, so methods that depend on it set it first, and
 * even const calls change the face. The library handle and the two shared faces are created on
 * first use and then kept.
 */
#include "media/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen::media {

namespace {

FT_Library library() {
  static FT_Library instance = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0)
      std::fprintf(stderr, "assetgen: FreeType does not start\n");
    return created;
  }();
  return instance;
}

constexpr const char* kLatinFacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kJapaneseFacePath = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

}  // namespace

// Reading outside the mask gives 0, which lets dilate and coverageOf probe past the edges without
// checks of their own.
float Mask::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return alpha[static_cast<std::size_t>(y) * width + x];
}

Mask padded(const Mask& mask, int margin) {
  Mask out{mask.width + 2 * margin, mask.height + 2 * margin, mask.baseline + margin, {}};
  out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0.0f);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      out.alpha[static_cast<std::size_t>(y + margin) * out.width + x + margin] = mask.at(x, y);
  return out;
}

// Takes the weighted maximum over a disc around each pixel, reading from a padded copy so that
// results never feed back into the search. For radius 4 an offset of (3, 0) weighs 1, (4, 0)
// weighs 0.5 and (3, 3) about 0.26, which smooths the rim. The work grows with the mask area times
// the disc area.
Mask dilate(const Mask& mask, float radius) {
  const int reach = static_cast<int>(std::ceil(radius));
  const Mask source = padded(mask, reach);
  Mask out = source;
  // Offsets of the disc with their weight: full inside, partial on the rim.
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float weight =
          std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
      if (weight > 0) taps.push_back({dx, dy, weight});
    }
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      float best = 0;
      for (const Tap& tap : taps)
        best = std::max(best, source.at(x + tap.dx, y + tap.dy) * tap.weight);
      out.alpha[static_cast<std::size_t>(y) * out.width + x] = best;
    }
  return out;
}

Coverage coverageOf(const Mask& mask, float left, float top) {
  // The mask is captured by reference and must outlive the returned Coverage. floor matters left
  // of and above the mask: -0.5 becomes -1 and reads 0, where a plain cast would repeat the first
  // row or column.
  return [&mask, left, top](float x, float y) {
    return mask.at(static_cast<int>(std::floor(x - left)), static_cast<int>(std::floor(y - top)));
  };
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte sets the length, and 0x7F >> length strips its marker bits. E3 81 82 has
    // length 3 and gives 0x3, then 0xC1, then 0x3042. A sequence cut off by the end of the text
    // yields the bits read so far.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    codes.push_back(code);
    i += length;
  }
  return codes;
}

struct FontFace::Impl {
  FT_Face face = nullptr;
  float embolden = 0;
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontFace::~FontFace() {
  if (impl_->face) FT_Done_Face(impl_->face);
}

std::unique_ptr<FontFace> FontFace::load(const std::string& path, float embolden) {
  auto impl = std::make_unique<Impl>();
  impl->embolden = embolden;
  if (!library() || FT_New_Face(library(), path.c_str(), 0, &impl->face) != 0) {
    std::fprintf(stderr, "assetgen: cannot load the font %s\n", path.c_str());
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

bool FontFace::hasGlyph(char32_t code) const {
  return FT_Get_Char_Index(impl_->face, code) != 0;
}

int FontFace::ascender(int pixelSize) const {
  FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
  return static_cast<int>(impl_->face->size->metrics.ascender >> 6);
}

int FontFace::descender(int pixelSize) const {
  FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
  // FreeType metrics are in 1/64 pixel and the descender is negative below the baseline. The minus
  // applies before the shift: -320 becomes 320, then 5.
  return static_cast<int>(-impl_->face->size->metrics.descender >> 6);
}

std::optional<FontFace::Glyph> FontFace::glyph(char32_t code, int pixelSize) const {
  FT_Face face = impl_->face;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  const FT_UInt index = FT_Get_Char_Index(face, code);
  // Index 0 means that the face lacks the character.
  if (index == 0 && code != U' ') return std::nullopt;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return std::nullopt;
  // Strength is in 1/64 pixel: 0.06 at size 50 gives about 192, or 3 pixels. Emboldening grows the
  // outline to the right and up, so half the strength is taken back below to keep the glyph
  // centred.
  const FT_Pos strength =
      static_cast<FT_Pos>(impl_->embolden * static_cast<float>(pixelSize) * 64.0f);
  if (strength > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Embolden(&face->glyph->outline, strength);
    FT_Outline_Translate(&face->glyph->outline, -strength / 2, -strength / 2);
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Glyph glyph;
  glyph.mask.width = static_cast<int>(bitmap.width);
  glyph.mask.height = static_cast<int>(bitmap.rows);
  glyph.mask.alpha.resize(static_cast<std::size_t>(glyph.mask.width) * glyph.mask.height);
  for (int y = 0; y < glyph.mask.height; ++y)
    for (int x = 0; x < glyph.mask.width; ++x)
      glyph.mask.alpha[static_cast<std::size_t>(y) * glyph.mask.width + x] =
          bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  // Adds the thickening so that bold letters keep their spacing, and 32 to round to the nearest
  // pixel: (1300 + 192 + 32) / 64 = 23.
  glyph.advance = static_cast<int>((face->glyph->advance.x + strength + 32) / 64);
  return glyph;
}

Mask FontFace::line(std::string_view text, int pixelSize, int tracking) const {
  struct Placed {
    Glyph glyph;
    int pen;
  };
  std::vector<Placed> placed;
  int pen = 0, right = 0;
  for (char32_t code : decodeUtf8(text)) {
    auto glyph = this->glyph(code, pixelSize);
    // A character without a glyph is skipped and does not move the pen.
    if (!glyph) continue;
    right = std::max(right, pen + glyph->left + glyph->mask.width);
    const int advance = glyph->advance;
    placed.push_back({std::move(*glyph), pen});
    pen += advance + tracking;
  }
  Mask mask;
  mask.baseline = ascender(pixelSize);
  // The last letter's tracking is dropped: two advances of 10 with tracking 2 leave pen at 24 and
  // a width of 22. Ink reaching beyond the pen widens the mask instead.
  mask.width = std::max(right, pen - tracking);
  mask.height = mask.baseline + descender(pixelSize);
  mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
  for (const Placed& p : placed)
    for (int y = 0; y < p.glyph.mask.height; ++y)
      for (int x = 0; x < p.glyph.mask.width; ++x) {
        // Glyph tops count upwards while rows count downwards, so a baseline of 30 and a top of 22
        // start the glyph at row 8.
        const int tx = p.pen + p.glyph.left + x, ty = mask.baseline - p.glyph.top + y;
        if (tx < 0 || ty < 0 || tx >= mask.width || ty >= mask.height) continue;
        float& cell = mask.alpha[static_cast<std::size_t>(ty) * mask.width + tx];
        // The maximum keeps overlapping glyphs from adding up beyond full coverage.
        cell = std::max(cell, p.glyph.mask.at(x, y));
      }
  return mask;
}

// Needs facesAvailable to have returned true, because load gives null on failure and the pointer
// is dereferenced here. The same holds for japaneseFace.
const FontFace& latinFace() {
  static const std::unique_ptr<FontFace> face = FontFace::load(kLatinFacePath);
  return *face;
}

const FontFace& japaneseFace() {
  // The Japanese face has one weight; thickening makes it as bold as the Latin one.
  static const std::unique_ptr<FontFace> face = FontFace::load(kJapaneseFacePath, 0.06f);
  return *face;
}

bool facesAvailable() {
  static const bool available = FontFace::load(kLatinFacePath) && FontFace::load(kJapaneseFacePath);
  return available;
}

namespace {

// Rows and columns of the mask that hold ink.
struct InkBounds {
  int left, top, right, bottom;
};

InkBounds inkBounds(const Mask& mask) {
  // Starts inverted so that the first inked pixel sets all four sides; right and bottom are
  // exclusive. A mask without ink returns its full area.
  InkBounds bounds{mask.width, mask.height, 0, 0};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.at(x, y) > 0.02f) {
        bounds.left = std::min(bounds.left, x);
        bounds.top = std::min(bounds.top, y);
        bounds.right = std::max(bounds.right, x + 1);
        bounds.bottom = std::max(bounds.bottom, y + 1);
      }
  if (bounds.right <= bounds.left) return {0, 0, mask.width, mask.height};
  return bounds;
}

}  // namespace

int drawText(Image& image, const FontFace& face, std::string_view text, int pixelSize, float cx,
             float cy, const Lettering& lettering, int tracking) {
  const Mask ink = face.line(text, pixelSize, tracking);
  const Mask outline = dilate(ink, lettering.outlineWidth);
  const int margin = (outline.width - ink.width) / 2;
  const InkBounds bounds = inkBounds(ink);
  // Centres the ink rather than the line box, so side bearings and unused descender space do not
  // shift the text. Ink from 10 to 50 around cx 100 gives left = 70 and lands on 80 to 120.
  const float left = std::round(cx - static_cast<float>(bounds.left + bounds.right) / 2.0f);
  const float top = std::round(cy - static_cast<float>(bounds.top + bounds.bottom) / 2.0f);
  const auto offset = static_cast<float>(margin);
  if (lettering.shadow > 0)
    fillCoverage(image, coverageOf(outline, left - offset, top - offset + lettering.shadow),
                 flat({20, 30, 60, 110}));
  fillCoverage(image, coverageOf(outline, left - offset, top - offset), flat(lettering.outline));
  fillCoverage(image, coverageOf(ink, left, top), lettering.fill);
  return bounds.right - bounds.left + 2 * margin;
}

// Renders the line again at each size, without tracking or outline, so callers must leave room for
// those in maxWidth. The search stops at 6 even if the text is still too wide, and a smaller
// starting size comes back unchanged.
int fittingSize(const FontFace& face, std::string_view text, int pixelSize, float maxWidth) {
  while (pixelSize > 6 && static_cast<float>(face.line(text, pixelSize).width) > maxWidth)
    --pixelSize;
  return pixelSize;
}

}  // namespace assetgen::media
