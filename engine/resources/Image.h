#pragma once
// A decoded picture: RGBA8 pixels, rows from the top of the picture down.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Pixels [x0, x1) x [y0, y1), rows counted from the top.
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool operator==(const PixelRect&) const = default;
};

// Whether every pixel of `rect` has full alpha; false when the rectangle is
// empty or reaches outside the picture.
bool isOpaqueWithin(const Image& image, PixelRect rect);

// The size a PNG or JPEG header declares, read without decoding; nothing (and a
// log line naming `name`) when the bytes are not a picture of a size we take.
std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes,
                                       const std::string& name);

// Decodes PNG or JPEG bytes (the format is told by the content, not the name).
// `name` only labels the log line written when the bytes are not a picture.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

// Reads `fileName` through FileUtils and decodes it; nothing (and a log line)
// when the file is missing or is not a picture.
std::optional<Image> loadImage(const std::string& fileName);

}  // namespace engine
