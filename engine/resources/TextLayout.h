#pragma once
// Places the glyphs of a UTF-8 text in a bitmap font, line by line, for labels.

#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/resources/BitmapFont.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
  int page = 0;
  Rect source;  // in the page's pixels, origin at the page's top-left
  Rect quad;    // in the text's space: origin at the block's bottom-left, y up
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  // Width of the widest line (pen advance, kerning included) by the line height
  // times the number of lines; an empty text still has one line.
  Size size;
};

// Lays out `text` ('\n' breaks lines) into `out`, reusing its storage. Lines are
// aligned within the widest one. Code points the font lacks, and bytes that are
// not UTF-8, are skipped with one log line per font and code point.
void layoutText(const BitmapFont& font, std::string_view text, TextAlignment alignment,
                TextLayout& out);

}  // namespace engine
