#pragma once
// A bitmap font in the BMFont text format: glyph pictures on one or more page
// textures, their metrics and the kerning between pairs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/resources/Texture2D.h"

namespace engine {

struct Glyph {
  Rect rect;    // in the page's pixels, origin at the page's top-left
  Vec2 offset;  // from the pen to the picture's top-left, y down (as the file gives it)
  float xAdvance = 0;
  int page = 0;
};

class BitmapFont : public Ref {
 public:
  // Reads `fntFile` through FileUtils and loads its pages (named relative to the
  // font file) through the texture cache. Empty, with a log line naming the file
  // and the line, when either is missing or malformed.
  static RefPtr<BitmapFont> create(const std::string& fntFile);

  // The same from text already read; pages are looked for next to `fntPath`.
  static RefPtr<BitmapFont> createFromText(std::string_view text, const std::string& fntPath);

  const std::string& getFile() const { return file_; }
  const std::string& getFace() const { return face_; }
  float getLineHeight() const { return lineHeight_; }
  float getBase() const { return base_; }
  const std::vector<RefPtr<Texture2D>>& getPages() const { return pages_; }

  // The glyph of a code point, or null when the font has none.
  const Glyph* getGlyph(char32_t codePoint) const;
  // The extra advance between two code points (0 when the font gives none).
  float getKerning(char32_t first, char32_t second) const;

  // Logs that the font lacks `codePoint`, once per font and code point.
  void reportMissingGlyph(char32_t codePoint) const;

  BitmapFont() = default;

 private:
  friend class BitmapFontReader;

  static std::uint64_t pairKey(char32_t first, char32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
  }

  std::string file_;
  std::string face_;
  float lineHeight_ = 0;
  float base_ = 0;
  std::vector<RefPtr<Texture2D>> pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kernings_;
  mutable std::unordered_set<char32_t> reportedMissing_;
};

}  // namespace engine
