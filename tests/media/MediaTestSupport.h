#pragma once
// Reading back what the picture, font, sound and strings generators made.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mediatest {

// The build's asset folder and the generator executables.
std::string assetDir();
std::string assetPath(const std::string& relative);

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);
std::optional<std::string> readText(const std::string& path);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint8_t alpha(int x, int y) const {
    return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
  }
  const std::uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};
std::optional<Picture> loadPng(const std::string& path);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
struct AtlasFrame {
  Rect frame;
  bool rotated = false;
  std::string offset, sourceSize;
};
struct AtlasDescription {
  std::map<std::string, AtlasFrame> frames;
  std::string textureFileName;
  int width = 0, height = 0;
};
// The frames and metadata of a property-list atlas; nothing when malformed.
std::optional<AtlasDescription> parseAtlas(const std::string& text);

struct FontChar {
  int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};
struct FontDescription {
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
  std::string pageFile;
  std::map<char32_t, FontChar> chars;
};
std::optional<FontDescription> parseFont(const std::string& text);

struct DecodedSound {
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
  std::size_t frames() const {
    return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};
std::optional<DecodedSound> decodeMp3(const std::string& path);

// Key-text pairs of a strings file, read the way the game reads them: split at
// the first "=", the character before it dropped, quotes, spaces and the
// semicolon trimmed, the first line of a key kept.
std::map<std::string, std::string> parseStrings(const std::string& text);

}  // namespace mediatest
