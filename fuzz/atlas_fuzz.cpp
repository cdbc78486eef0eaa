// Sprite atlases: the property-list reader and the frames read from it, over
// the generated atlas picture (linked beside the input, where atlases name it).

#include <filesystem>

#include "FuzzSupport.h"
#include "engine/resources/SpriteFrameCache.h"

namespace {

void linkAtlasPictures() {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fuzz::assetFolder() + "/images", error))
    if (entry.path().extension() == ".png")
      fs::create_symlink(entry.path(), fuzz::scratchFolder() + entry.path().filename().string(),
                         error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  static const bool linked = (linkAtlasPictures(), true);
  (void)linked;
  const std::string atlas = fuzz::writeScratch("atlas.plist", data, size);
  auto& cache = engine::SpriteFrameCache::getInstance();
  if (cache.addSpriteFramesWithFile(atlas)) {
    cache.getSpriteFrameByName("title.png");
    cache.removeSpriteFramesFromFile(atlas);
  }
  return 0;
}
