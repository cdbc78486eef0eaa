/*
 * Keeps fonts under the exact name they were asked for, so two spellings of one file give two
 * fonts; removing an entry drops only the cache's own reference.
 */
#include "engine/resources/BitmapFontCache.h"

namespace engine {

BitmapFontCache& BitmapFontCache::getInstance() {
  static BitmapFontCache instance;
  return instance;
}

RefPtr<BitmapFont> BitmapFontCache::getFont(const std::string& fntFile) {
  if (auto found = fonts_.find(fntFile); found != fonts_.end()) return found->second;
  auto font = BitmapFont::create(fntFile);
  if (font) fonts_.emplace(fntFile, font);
  return font;
}

void BitmapFontCache::removeFont(const std::string& fntFile) {
  fonts_.erase(fntFile);
}

void BitmapFontCache::removeAllFonts() {
  fonts_.clear();
}

}  // namespace engine
