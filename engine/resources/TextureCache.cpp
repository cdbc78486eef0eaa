/*
 * Finds a texture by file, loading it on first request and handing the same object to whoever asks
 * again. A name is first turned into a canonical full path, which keys both the loaded textures
 * and the set of refused files. On a miss the file's bytes are read once and serve the size check,
 * the match with any blocks beside the picture, and the decode. The texture then gets its pixels
 * from blocks, from the worker or from a banded decode at upload. Removal drops only the cache's
 * reference.
 */
#include "engine/resources/TextureCache.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"

namespace engine {
namespace {

// Above this, a picture decodes where it is uploaded rather than whole on the
// worker, whatever was asked (see Texture2D): only the atlas is as large.
constexpr std::uint64_t kDecodedWhereUploadedBytes = std::uint64_t{4} << 20;

// The blocks written beside the PNG at `path` from these very `pngBytes`, if
// there are any.
std::optional<BlockTexture> blocksBeside(const std::string& path,
                                         std::span<const unsigned char> pngBytes, ImageSize size,
                                         std::string& blockPath) {
  const std::optional<BlockFamily> family = blockFamilyInUse();
  if (!family || std::filesystem::path(path).extension() != ".png") return std::nullopt;
  blockPath = blockFilePath(path, *family);
  FileUtils& files = FileUtils::getInstance();
  if (!files.isFileExist(blockPath)) return std::nullopt;
  const auto bytes = files.getDataFromFile(blockPath);
  auto blocks = bytes ? decodeBlockTexture(*bytes, blockPath) : std::nullopt;
  if (!blocks) return std::nullopt;
  // The stamp ties the blocks to these exact PNG bytes, so a PNG edited after its blocks were made
  // is drawn itself, even at an unchanged size. The family is checked on the decoded format too,
  // since the path alone does not prove what the file holds.
  if (blocks->width != size.width || blocks->height != size.height ||
      blocks->source != stampOf(pngBytes) || familyOf(blocks->format) != *family) {
    logWarning("TextureCache: %s was made from another picture than %s; drawing the PNG",
               blockPath.c_str(), path.c_str());
    return std::nullopt;
  }
  return blocks;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  static TextureCache instance;
  return instance;
}

// A file is one key however it is named ("a/./b.png", "a/../a/b.png", a link).
const std::string& TextureCache::keyFor(const std::string& fileName) const {
  return keys_.lookUp(fileName, [](const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return path;
    std::error_code error;
    // The overload with an error code does not throw for a path that cannot be resolved; the path
    // as found then serves as the key.
    const auto canonical = std::filesystem::canonical(path, error);
    return error ? path : canonical.string();
  });
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& fileName, Decoding decoding) {
  const std::string& key = keyFor(fileName);
  if (auto found = textures_.find(key); found != textures_.end()) return found->second;
  if (refused_.contains(key)) return nullptr;
  std::optional<std::vector<unsigned char>> bytes = FileUtils::getInstance().getDataFromFile(key);
  const int shrink = chooseShrink_ ? chooseShrink_(key) : 1;
  const std::optional<ImageSize> size =
      bytes ? readImageSize(*bytes, key, shrink) : std::optional<ImageSize>();
  if (!size) {
    logWarning("TextureCache: no texture for %s", fileName.c_str());
    refused_.insert(key);
    return nullptr;
  }
  const TextureForm form = chooseForm_ ? chooseForm_(key) : TextureForm::Blocks;
  std::string blockPath;
  std::optional<BlockTexture> blocks =
      form == TextureForm::Blocks ? blocksBeside(key, *bytes, *size, blockPath) : std::nullopt;
  // The PNG's bytes are not kept here: the texture reads them again from `key` if its pixels are
  // ever needed.
  if (blocks) {
    auto texture = makeRef<Texture2D>(key, *size, std::move(*blocks), std::move(blockPath));
    textures_.emplace(key, texture);
    return texture;
  }
  // The header is sound; the pixels decode on the worker while launch goes on,
  // or band by band where they are uploaded.
  const std::uint64_t decoded = std::uint64_t{4} * static_cast<std::uint64_t>(size->width) *
                                static_cast<std::uint64_t>(size->height);
  // The limit itself still goes to the worker: 1024 x 1024 pixels make exactly 4 MiB, while 1024 x
  // 1025 are over it and decode in bands. Only the chosen branch runs, so the bytes are moved
  // once.
  auto texture =
      decoding == Decoding::WhereUploaded || decoded > kDecodedWhereUploadedBytes
          ? makeRef<Texture2D>(key, *size, std::move(*bytes))
          : makeRef<Texture2D>(key, *size,
                               ImageDecoder::instance().decode(std::move(*bytes), key, shrink));
  // A picture meant for blocks that has none keeps the texture's default form, Rgba8.
  if (form != TextureForm::Blocks) texture->setPixelForm(form);
  // Needed before the first decode of a texture that holds encoded bytes, and for each later
  // decode from the file; the worker was given its shrink directly.
  texture->setJpegShrink(shrink);
  textures_.emplace(key, texture);
  return texture;
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& fileName) const {
  const auto found = textures_.find(keyFor(fileName));
  return found == textures_.end() ? nullptr : found->second;
}

bool TextureCache::reloadTexture(const std::string& fileName) {
  const std::string key = keyFor(fileName);
  const auto found = textures_.find(key);
  refused_.erase(key);
  if (found == textures_.end()) return static_cast<bool>(addImage(fileName));
  // Decoded whole before the texture is touched, so a failure leaves the old picture in place. The
  // same shrink keeps a reloaded JPEG at its reduced scale.
  auto image = loadImage(key, found->second->getJpegShrink());
  if (!image) {
    logWarning("TextureCache: cannot reload %s, keeping the old picture", fileName.c_str());
    return false;
  }
  found->second->replaceImage(std::move(*image));
  return true;
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
  refused_.erase(keyFor(fileName));
  if (textures_.erase(keyFor(fileName)) > 0) return;
  // The file may be gone from disk since it was loaded; match the name it had.
  const std::string tail = "/" + fileName;
  // The leading slash makes whole path parts match: "b.png" removes "/res/a/b.png" but not
  // "/res/ab.png". Several textures may go, one for each directory holding that name.
  std::erase_if(textures_, [&](const auto& entry) {
    const std::string& path = entry.first;
    return path == fileName || path.ends_with(tail);
  });
}

void TextureCache::removeTexture(const Texture2D* texture) {
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
  // A count of one is the cache's own reference.
  std::erase_if(textures_,
                [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  refused_.clear();
}

}  // namespace engine
