#pragma once
// Bitmap fonts by file, read once and shared by every label that uses them.

#include <string>
#include <unordered_map>

#include "engine/resources/BitmapFont.h"

namespace engine {

class BitmapFontCache {
 public:
  static BitmapFontCache& getInstance();

  // The font of `fntFile`, read on first use; empty (with a log line) when the
  // file or a page is missing or malformed. A failed file is tried again next time.
  RefPtr<BitmapFont> getFont(const std::string& fntFile);
  void removeFont(const std::string& fntFile);
  void removeAllFonts();

 private:
  std::unordered_map<std::string, RefPtr<BitmapFont>> fonts_;
};

}  // namespace engine
