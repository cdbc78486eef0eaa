#pragma once
// Sprite frames by name, from XML property-list atlases ("frames" and "metadata",
// formats 2 and 3) over one texture each.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Loads every frame of the atlas `plistFile` (found through FileUtils) and its
  // texture, named by the metadata or else the atlas name with ".png", next to the
  // atlas. A frame name already known is replaced. False with a log line, and no
  // frame added, when the atlas or its texture is missing or malformed. Loading an
  // atlas that is already loaded does nothing and answers true.
  bool addSpriteFramesWithFile(const std::string& plistFile);
  bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;

  // Forgets the frames the atlas added (frames in use stay alive with their users).
  void removeSpriteFramesFromFile(const std::string& plistFile);
  void removeSpriteFrames();

  // The frame, or empty with a log line when no loaded atlas has it.
  RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;

  void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);

 private:
  struct Entry {
    RefPtr<SpriteFrame> frame;
    std::string atlas;  // full path of the atlas that added it; "" when added by hand
  };

  std::string atlasKey(const std::string& plistFile) const;

  std::unordered_map<std::string, Entry> frames_;
  std::unordered_set<std::string> atlases_;
};

}  // namespace engine
