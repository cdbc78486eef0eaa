// Bitmap fonts: the text format and its page, glyph and kerning checks, with the
// pages looked up beside the generated fonts.

#include <string_view>

#include "FuzzSupport.h"
#include "engine/resources/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto font = engine::BitmapFont::createFromText(text, fuzz::assetFolder() + "/fonts/f.fnt");
  if (font) {
    font->getGlyph(U'0');
    font->getKerning(U'A', U'V');
  }
  return 0;
}
