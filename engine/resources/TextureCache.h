#pragma once
// Textures by file, loaded once and shared. Keys are full paths, so two names that
// find the same file share one texture.

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/resources/FoundNames.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& getInstance();

  // The cached texture of `fileName`, loading it through FileUtils on first use
  // (its pixels decode on a worker thread, or, for the atlas's size, where they
  // are uploaded: see Texture2D); empty (with a log
  // line) when the file is missing or its header is not a picture's.
  RefPtr<Texture2D> addImage(const std::string& fileName);
  // The cached texture, without loading; empty when it is not cached.
  RefPtr<Texture2D> getTextureForKey(const std::string& fileName) const;

  // Reads the file again into the cached texture (sprites that show it follow),
  // or loads it when it was not cached. False (texture left as it was) when the
  // file cannot be read or decoded.
  bool reloadTexture(const std::string& fileName);

  // Forgets the texture; those who still hold it keep it alive.
  void removeTextureForKey(const std::string& fileName);
  void removeTexture(const Texture2D* texture);
  void removeAllTextures();

  std::size_t getTextureCount() const { return textures_.size(); }

 private:
  const std::string& keyFor(const std::string& fileName) const;

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  mutable FoundNames keys_;
};

}  // namespace engine
