/*
 * Keeps sprite frames by name, filled from property-list atlases or one at a time by hand.
 * addSpriteFramesWithFile resolves the atlas to a key, parses the list, loads the texture, and
 * only then builds and stores the frames, so a failure on the way leaves the cache as it was. Two
 * members must stay in step: atlases_ holds the keys of the loaded atlases, and each entry in
 * frames_ carries the key of the atlas that added it, which is how removal finds the frames to
 * drop.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

// The numbers of a geometry string such as "{{1,2},{3,4}}" or "{5, 6}", when it
// holds exactly `count` of them and nothing but braces, commas and spaces besides.
std::optional<std::vector<float>> numbersIn(std::string_view text, std::size_t count) {
  std::vector<float> numbers;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  // Only the numbers and their count matter, not where the punctuation stands: "{5, 6}" and "5 6"
  // both give 5 and 6.
  while (at < end) {
    if (*at == '{' || *at == '}' || *at == ',' || *at == ' ') {
      ++at;
      continue;
    }
    float number = 0;
    const auto [next, error] = std::from_chars(at, end, number);
    if (error != std::errc()) return std::nullopt;
    numbers.push_back(number);
    at = next;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// Unlike sizes and rects, a point may have negative parts: "{-3,4}" is a valid offset for a
// trimmed picture.
std::optional<Vec2> parsePoint(const Value& value) {
  const auto n = numbersIn(value.asString(), 2);
  if (!n) return std::nullopt;
  return Vec2((*n)[0], (*n)[1]);
}

std::optional<Size> parseSize(const Value& value) {
  const auto n = numbersIn(value.asString(), 2);
  if (!n || (*n)[0] < 0 || (*n)[1] < 0) return std::nullopt;
  return Size((*n)[0], (*n)[1]);
}

// Negative values must be refused here because fitsIn checks only the right and bottom edges.
std::optional<Rect> parseRect(const Value& value) {
  const auto n = numbersIn(value.asString(), 4);
  if (!n || (*n)[0] < 0 || (*n)[1] < 0 || (*n)[2] < 0 || (*n)[3] < 0) return std::nullopt;
  return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

// The pointer leads into `map`, so it is good only while the map lives and keeps that entry.
const Value* find(const ValueMap& map, const char* key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// The keys each format gives the same fields.
struct FrameKeys {
  const char* rect;
  const char* offset;
  const char* rotated;
  const char* sourceSize;
};
// Format 1 is read with these keys as well.
constexpr FrameKeys kFormat2Keys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "spriteOffset", "textureRotated",
                                 "spriteSourceSize"};

struct ParsedFrame {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
};

// Rect, offset and source size are required; a frame without the rotation key counts as upright.
std::optional<ParsedFrame> parseFrame(const ValueMap& fields, const FrameKeys& keys) {
  const Value* rect = find(fields, keys.rect);
  const Value* offset = find(fields, keys.offset);
  const Value* sourceSize = find(fields, keys.sourceSize);
  if (!rect || !offset || !sourceSize) return std::nullopt;
  ParsedFrame frame;
  const auto r = parseRect(*rect);
  const auto o = parsePoint(*offset);
  const auto s = parseSize(*sourceSize);
  if (!r || !o || !s) return std::nullopt;
  frame.rect = *r;
  frame.offset = *o;
  frame.originalSize = *s;
  if (const Value* rotated = find(fields, keys.rotated)) frame.rotated = rotated->asBool();
  return frame;
}

// `area` must be the rect as stored in the texture, not the upright one: a rotated 30 x 50 frame
// covers 50 x 30 pixels. Touching the edge is allowed, so x 98 with width 30 ends at 128 and fits
// a texture 128 wide.
bool fitsIn(const Rect& area, const Texture2D& texture) {
  return area.getMaxX() <= static_cast<float>(texture.getPixelsWide()) &&
         area.getMaxY() <= static_cast<float>(texture.getPixelsHigh());
}

using NamedFrames = std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>;

// Every well-formed frame of the atlas under its name and its aliases; a frame
// that is malformed or lies outside the texture is skipped with a log line.
NamedFrames readFrames(const std::string& atlasName, const ValueMap& frames, const FrameKeys& keys,
                       const RefPtr<Texture2D>& texture) {
  NamedFrames result;
  for (const auto& [name, fields] : frames) {
    const auto parsed = parseFrame(fields.asValueMap(), keys);
    if (!parsed) {
      logWarning("SpriteFrameCache: atlas %s: frame %s is malformed, skipped", atlasName.c_str(),
                 name.c_str());
      continue;
    }
    auto frame = makeRef<SpriteFrame>(texture, parsed->rect, parsed->rotated, parsed->offset,
                                      parsed->originalSize);
    if (!fitsIn(frame->getRectInTexture(), *texture)) {
      logWarning("SpriteFrameCache: atlas %s: frame %s lies outside its texture, skipped",
                 atlasName.c_str(), name.c_str());
      continue;
    }
    // The name and its aliases share one frame object, so an alias costs an entry but no second
    // frame.
    result.emplace_back(name, frame);
    if (const Value* aliases = find(fields.asValueMap(), "aliases"))
      for (const Value& alias : aliases->asValueVector())
        result.emplace_back(alias.asString(), frame);
  }
  return result;
}

// The texture the metadata names, looked for next to the atlas and then on the
// search paths; the atlas's own name with ".png" when the metadata names none.
std::string textureFileFor(const std::string& atlasPath, const ValueMap& metadata) {
  std::string name;
  // The order of the keys is their priority, and an empty name counts as absent, so the next key
  // is tried.
  for (const char* key : {"realTextureFileName", "textureFileName"})
    if (const Value* value = find(metadata, key); value && !value->asString().empty()) {
      name = value->asString();
      break;
    }
  const std::filesystem::path atlas(atlasPath);
  // For example, ui/hero.plist gives ui/hero.png, still in the atlas's own folder.
  if (name.empty()) return std::filesystem::path(atlas).replace_extension(".png").string();
  const std::string beside = (atlas.parent_path() / name).string();
  return FileUtils::getInstance().isFileExist(beside) ? beside : name;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache instance;
  return instance;
}

// The full path lets different spellings of one file share a key. The add, remove and is-loaded
// methods must all go through here, or they would miss each other's entries. A file that cannot be
// found keeps its given name as key.
std::string SpriteFrameCache::atlasKey(const std::string& plistFile) const {
  const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
  return path.empty() ? plistFile : path;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
  return atlases_.contains(atlasKey(plistFile));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
  const std::string key = atlasKey(plistFile);
  if (atlases_.contains(key)) return true;
  const auto text = FileUtils::getInstance().getStringFromFile(key);
  if (!text) {
    logWarning("SpriteFrameCache: atlas %s not found", plistFile.c_str());
    return false;
  }
  const auto root = parsePropertyList(*text, plistFile);
  if (!root) return false;
  const Value* frames = find(root->asValueMap(), "frames");
  if (!frames || frames->getType() != Value::Type::Map) {
    logWarning("SpriteFrameCache: atlas %s has no frames dictionary", plistFile.c_str());
    return false;
  }
  // Static, so that `meta`, a reference into it when the atlas has no metadata, stays valid to the
  // end of the function.
  static const Value kNoMetadata;
  const Value* metadata = find(root->asValueMap(), "metadata");
  const ValueMap& meta = (metadata ? *metadata : kNoMetadata).asValueMap();
  const Value* formatValue = find(meta, "format");
  // An atlas that states no format is read as format 2.
  const int format = formatValue ? formatValue->asInt() : 2;
  if (format < 1 || format > 3) {
    logWarning("SpriteFrameCache: atlas %s has format %d; formats 1 to 3 are read",
               plistFile.c_str(), format);
    return false;
  }
  const std::string textureFile = textureFileFor(key, meta);
  const auto texture = TextureCache::getInstance().addImage(textureFile);
  if (!texture) {
    logWarning("SpriteFrameCache: atlas %s: its texture %s cannot be loaded", plistFile.c_str(),
               textureFile.c_str());
    return false;
  }
  const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;
  for (auto& [name, frame] : readFrames(plistFile, frames->asValueMap(), keys, texture))
    frames_.insert_or_assign(name, Entry{std::move(frame), key});
  // Recorded only after everything has succeeded, so an atlas that failed to load is tried again
  // on the next call.
  atlases_.insert(key);
  return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
  const std::string key = atlasKey(plistFile);
  if (atlases_.erase(key) == 0) return;
  // The stored key decides, not the name: if atlas B has replaced a frame that atlas A added, the
  // entry carries B's key and survives the removal of A.
  std::erase_if(frames_, [&key](const auto& entry) { return entry.second.atlas == key; });
}

// Frames added by hand go too.
void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  atlases_.clear();
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto found = frames_.find(name);
  if (found == frames_.end()) {
    logWarning("SpriteFrameCache: no sprite frame named %s", name.c_str());
    return nullptr;
  }
  return found->second.frame;
}

// Replaces a frame of the same name and takes the entry away from its atlas, so removing that
// atlas later leaves this frame in place.
void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
  frames_.insert_or_assign(name, Entry{std::move(frame), ""});
}

}  // namespace engine
