#pragma once
// Reading back what the picture, font, sound and strings generators made.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Image.h"

namespace mediatest {

// The build's asset folder and the generator executables.
std::string assetDir();
std::string assetPath(const std::string& relative);

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);
// The game's search paths under the build's asset root: fonts, images, sounds, models.
void useGameSearchPaths();

// The RGBA bytes of pixel (x, y).
inline const std::uint8_t* pixel(const engine::Image& image, int x, int y) {
  return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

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
