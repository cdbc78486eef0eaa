#include "engine/resources/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `at`, moving `at` past it; U+FFFD for a byte that
// does not start a well-formed sequence (overlong forms and surrogates included).
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t codePoint = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    codePoint = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    codePoint = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    codePoint = lead & 0x07u;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < length; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
      return kReplacement;
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return kReplacement;
  return codePoint;
}

// Walks one line's glyphs from `at` up to the next '\n' (or the end), calling
// `place(glyph, penX)` for each glyph the font has; answers the line's width.
template <typename Place>
float walkLine(const BitmapFont& font, std::string_view text, std::size_t& at, Place&& place) {
  float pen = 0;
  char32_t previous = 0;
  while (at < text.size() && text[at] != '\n') {
    const char32_t codePoint = nextCodePoint(text, at);
    if (codePoint == '\r') continue;
    const Glyph* glyph = font.getGlyph(codePoint);
    if (!glyph) {
      font.reportMissingGlyph(codePoint);
      continue;
    }
    if (previous) pen += font.getKerning(previous, codePoint);
    place(*glyph, pen);
    pen += glyph->xAdvance;
    previous = codePoint;
  }
  return pen;
}

float alignmentShare(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return 0.0f;
    case TextAlignment::Center:
      return 0.5f;
    case TextAlignment::Right:
      return 1.0f;
  }
  return 0.0f;
}

}  // namespace

void layoutText(const BitmapFont& font, std::string_view text, TextAlignment alignment,
                TextLayout& out) {
  out.quads.clear();
  const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
  const float lineHeight = font.getLineHeight();
  const float height = lines * lineHeight;

  // Missing glyphs are reported while measuring; the placing pass finds them reported.
  float width = 0;
  for (std::size_t at = 0; at <= text.size(); ++at)
    width = std::max(width, walkLine(font, text, at, [](const Glyph&, float) {}));

  float lineTop = height;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const std::size_t first = out.quads.size();
    const float lineWidth = walkLine(font, text, at, [&](const Glyph& glyph, float pen) {
      if (glyph.rect.size.width <= 0 || glyph.rect.size.height <= 0) return;
      const float top = lineTop - glyph.offset.y;
      out.quads.push_back({glyph.page, glyph.rect,
                           Rect(pen + glyph.offset.x, top - glyph.rect.size.height,
                                glyph.rect.size.width, glyph.rect.size.height)});
    });
    const float shift = (width - lineWidth) * alignmentShare(alignment);
    for (std::size_t i = first; i < out.quads.size(); ++i) out.quads[i].quad.origin.x += shift;
    lineTop -= lineHeight;
  }
  out.size = Size(width, height);
}

}  // namespace engine
