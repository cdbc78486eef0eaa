#pragma once
// A decoded picture: RGBA8 pixels, rows from the top of the picture down.

#include <cstddef>
#include <cstdint>
#include <functional>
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
// With `jpegShrink`, the size a JPEG decodes to at that shrink (decodeImage).
std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes, const std::string& name,
                                       int jpegShrink = 1);

// Decodes PNG or JPEG bytes (the format is told by the content, not the name).
// `name` only labels the log line written when the bytes are not a picture. A
// JPEG comes 1/`jpegShrink` of its size (1, 2, 4 or 8: a picture shown far
// smaller than it was taken need not be decoded whole); a PNG always whole.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                 int jpegShrink = 1);

// Rows `firstRow` to `firstRow + rows` of a `width` x `height` picture being
// decoded, RGBA8 from the top down; valid only while the sink that is handed
// the band runs.
struct ImageBand {
  int width = 0;
  int height = 0;
  int firstRow = 0;
  int rows = 0;
  const std::uint8_t* rgba = nullptr;
};
using ImageBandSink = std::function<void(const ImageBand&)>;

// All of `image` as one band.
inline ImageBand wholeBand(const Image& image) {
  return {image.width, image.height, 0, image.height, image.pixels.data()};
}

// Decodes PNG or JPEG bytes as decodeImage does, handing `sink` the rows top to
// bottom in bands of at most `bandBytes` (one row at least) without keeping
// them, so the whole picture is never in memory at once. A picture that cannot
// be read row by row (an interlaced PNG, a JPEG) comes as one band. False (and a
// log line naming `name`) when the bytes are not a picture; the bands handed on
// before the fault was found are then not the whole picture.
bool decodeImageBands(std::span<const std::uint8_t> bytes, const std::string& name,
                      std::size_t bandBytes, const ImageBandSink& sink, int jpegShrink = 1);

// Reads `fileName` through FileUtils and decodes it (a JPEG at `jpegShrink`);
// nothing (and a log line) when the file is missing or is not a picture.
std::optional<Image> loadImage(const std::string& fileName, int jpegShrink = 1);

}  // namespace engine
