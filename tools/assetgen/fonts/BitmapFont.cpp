/*
 * Draws each requested character into its own small picture, packs the pictures onto one page and
 * writes the text that tells a reader where each lies and how to set it. The drawing comes first
 * because the packer needs the final sizes, and the header comes after the packing because it
 * states the page size. Cells, sizes and packed places share one index throughout.
 */
#include "fonts/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "media/RectPacker.h"

namespace assetgen::fonts {

namespace {

// One character's finished picture with its metrics in pixels: the offsets run from the pen
// position and the top of the line to the picture's corner.
struct Cell {
  char32_t code;
  Image image{0, 0};
  int xoffset = 0, yoffset = 0, xadvance = 0;
};

// Paints from back to front: shadow, outline, then the letter itself, so each layer leaves only
// the rim of the one beneath it in view.
Cell drawCell(const media::FontFace::Glyph& glyph, char32_t code, int base,
              const FontStyle& style) {
  // A glyph without ink, such as the space, has nothing to outline; it keeps its plain advance and
  // an empty picture.
  if (glyph.mask.width == 0) return {code, Image(0, 0), 0, 0, glyph.advance};
  const media::Mask outline = media::dilate(glyph.mask, style.outlineWidth);
  // Dilating widens the mask equally on both sides, so half the difference is where the bare
  // letter sits inside its outline: 40 pixels grown to 48 give a margin of 4.
  const int margin = (outline.width - glyph.mask.width) / 2;
  // Rounded up, so that a fractional shadow still has a full row to fall on.
  const int shadow = static_cast<int>(std::ceil(style.shadow));
  Cell cell{code, Image(outline.width, outline.height + shadow), 0, 0, 0};
  const auto m = static_cast<float>(margin);
  media::fillCoverage(cell.image, media::coverageOf(outline, 0, style.shadow),
                      media::flat({20, 30, 60, 110}));
  media::fillCoverage(cell.image, media::coverageOf(outline, 0, 0), media::flat(style.outline));
  const auto height = static_cast<float>(glyph.mask.height);
  media::fillCoverage(cell.image, media::coverageOf(glyph.mask, m, m),
                      media::vertical(style.top, style.bottom, m, m + height));
  cell.xoffset = glyph.left - margin;
  // The margin is taken off again here, which puts the letter and not its outline on the baseline.
  cell.yoffset = base - glyph.top - margin;
  // The outline widens every letter; spacing by it keeps neighbours from touching.
  cell.xadvance = glyph.advance + static_cast<int>(std::lround(style.outlineWidth));
  return cell;
}

std::string charLine(const Cell& cell, media::PackedRect place) {
  char line[200];
  std::snprintf(line, sizeof line,
                "char id=%-5u x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d "
                "xadvance=%-5d page=0  chnl=15\n",
                static_cast<unsigned>(cell.code), place.x, place.y, cell.image.width(),
                cell.image.height(), cell.xoffset, cell.yoffset, cell.xadvance);
  return line;
}

}  // namespace

std::optional<BitmapFont> buildFont(const media::FontFace& face, const std::string& faceName,
                                    const std::u32string& characters, const FontStyle& style,
                                    const std::string& pageFile) {
  // The outline reaches above the ascender, so the baseline moves down by its width to keep it
  // within the line.
  const int base =
      face.ascender(style.pixelSize) + static_cast<int>(std::lround(style.outlineWidth));
  int lineHeight = base + face.descender(style.pixelSize) +
                   static_cast<int>(std::lround(style.outlineWidth + style.shadow));
  std::vector<Cell> cells;
  std::vector<media::Size> sizes;
  // A code point listed twice would be drawn and described twice, so the caller passes each one
  // once.
  for (char32_t code : characters) {
    const auto glyph = face.glyph(code, style.pixelSize);
    if (!glyph) {
      std::fprintf(stderr, "font_assets: %s has no glyph U+%04X\n", faceName.c_str(),
                   static_cast<unsigned>(code));
      return std::nullopt;
    }
    cells.push_back(drawCell(*glyph, code, base, style));
    sizes.push_back({cells.back().image.width(), cells.back().image.height()});
    // A face whose descent is less than its letters' (the Japanese one's) would
    // have them reach into the line below.
    lineHeight = std::max(lineHeight, cells.back().yoffset + cells.back().image.height());
  }
  const auto packing = media::pack(sizes, 512, 2048, 2);
  if (!packing) {
    std::fprintf(stderr, "font_assets: the glyphs of %s do not fit one page\n", pageFile.c_str());
    return std::nullopt;
  }
  BitmapFont font{{}, Image(packing->width, packing->height)};
  char header[512];
  std::snprintf(
      header, sizeof header,
      "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
      "padding=0,0,0,0 spacing=2,2 outline=%d\n"
      "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 "
      "greenChnl=0 blueChnl=0\n"
      "page id=0 file=\"%s\"\nchars count=%zu\n",
      faceName.c_str(), style.pixelSize, static_cast<int>(std::lround(style.outlineWidth)),
      lineHeight, base, packing->width, packing->height, pageFile.c_str(), cells.size());
  font.description = header;
  // One line per cell, empty ones included, to match the count in the header.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    font.page.paste(cells[i].image, packing->places[i].x, packing->places[i].y);
    font.description += charLine(cells[i], packing->places[i]);
  }
  return font;
}

}  // namespace assetgen::fonts
