/*
 * Paints short words into an image from a table of glyphs held as rows of '0' and '1' text. A call
 * first fixes one whole-number scale and a centred origin for the entire string, then looks up
 * each character and fills one rectangle per '1'. The table is constant and only the caller's
 * image changes, so calls can come in any order.
 */
#include "PixelFont.h"

#include <algorithm>
#include <array>

namespace models {
namespace {

constexpr int kColumns = 5, kRows = 7;

struct Glyph {
  char c;
  // Rows run from the top down, and each string needs kColumns characters, since the drawing loop
  // indexes them without checking their length.
  std::array<const char*, kRows> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'m', {"00000", "00000", "11010", "10101", "10101", "10101", "10101"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
};

// Matching is case-sensitive: 'm' and 'M' are separate glyphs, and 's' gives null although 'S'
// exists.
const Glyph* find(char c) {
  for (const auto& glyph : kGlyphs)
    if (glyph.c == c) return &glyph;
  return nullptr;
}

}  // namespace

void drawPixelText(assetgen::Image& image, std::string_view text, int x, int y, int w, int h,
                   int margin, engine::Color4B colour) {
  if (text.empty()) return;
  const int cells =
      static_cast<int>(text.size()) * (kColumns + 1) - 1;  // one blank column between glyphs
  // Five characters make 5 * 6 - 1 = 29 cells, so a 100 x 60 box with margin 8 gives min(84 / 29,
  // 44 / 7) = 2. The floor of 1 still draws text in a box too small for it, which then runs past
  // the margin.
  const int scale = std::max(1, std::min((w - 2 * margin) / cells, (h - 2 * margin) / kRows));
  const int left = x + (w - cells * scale) / 2, top = y + (h - kRows * scale) / 2;
  // Each dot is drawn a third wider than its cell, which thickens the strokes.
  const int dot = scale + scale / 3;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = find(text[i]);
    if (!glyph) continue;
    // The position comes from the index, so a skipped character still leaves its six-cell gap.
    const int glyphLeft = left + static_cast<int>(i) * (kColumns + 1) * scale;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        if (glyph->rows[row][column] == '1')
          image.fillRect(glyphLeft + column * scale, top + row * scale, dot, scale, colour);
  }
}

}  // namespace models
