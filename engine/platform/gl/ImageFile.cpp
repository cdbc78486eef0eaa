/*
 * Turns a block of RGBA8 pixels into a PNG or JPEG file. The path's extension picks the format,
 * the pixel count is checked against the size, the picture is encoded in memory, and only finished
 * bytes are handed to the file writer. Each step that fails logs its reason and ends the call with
 * false.
 */
#include "engine/platform/gl/ImageFile.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/ImageCodecs.h"
#include "engine/storage/DurableFile.h"

namespace engine::gl {
namespace {

constexpr int kJpegQuality = 90;

// Top row first, alpha dropped.
std::vector<std::uint8_t> rgbRows(int width, int height, std::span<const std::uint8_t> rgba,
                                  RowOrder rows) {
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::uint8_t> rgb(w * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    // With 4 rows stored bottom first, output row 0 reads input row 3 and output row 3 reads input
    // row 0.
    const int from = rows == RowOrder::BottomFirst ? height - 1 - y : y;
    const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(from) * w * 4;
    std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * w * 3;
    for (std::size_t x = 0; x < w; ++x) std::copy_n(in + x * 4, 3, out + x * 3);
  }
  return rgb;
}

bool encode(ImageFileFormat format, int width, int height, std::span<const std::uint8_t> rgba,
            RowOrder rows, std::vector<std::uint8_t>& encoded, std::string& why) {
  if (format == ImageFileFormat::Png)
    return encodePng(width, height, rgbRows(width, height, rgba, rows), encoded, why);
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  // JPEG rows are read straight from the caller's pixels, four bytes each, so no RGB copy is made
  // as for PNG.
  JpegRows jpegRows;
  jpegRows.row = [&](int y) {
    const int from = rows == RowOrder::BottomFirst ? height - 1 - y : y;
    return rgba.data() + static_cast<std::size_t>(from) * rowBytes;
  };
  return encodeJpeg(width, height, jpegRows, kJpegQuality, encoded, why);
}

}  // namespace

bool writeImageFile(const std::string& path, int width, int height,
                    std::span<const std::uint8_t> rgba, RowOrder rows) {
  const ImageFileFormat format = imageFormatForPath(path);
  if (format == ImageFileFormat::Unknown) {
    logWarning("ImageFile: %s is neither .png nor .jpg", path.c_str());
    return false;
  }
  // The row copies index `rgba` by width and height without further checks, so a mismatch must
  // stop here: 2 x 2 needs exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    logWarning("ImageFile: %s: %d x %d does not match %zu bytes of pixels", path.c_str(), width,
               height, rgba.size());
    return false;
  }
  std::vector<std::uint8_t> encoded;
  // Logged when the encoder gives no reason of its own, as when it reports success but leaves no
  // bytes.
  std::string why = "the encoder answered nothing";
  if (!encode(format, width, height, rgba, rows, encoded, why) || encoded.empty()) {
    logWarning("ImageFile: cannot encode %s (%s)", path.c_str(), why.c_str());
    return false;
  }
  std::string error;
  if (writeFileWhole(path, {reinterpret_cast<const char*>(encoded.data()), encoded.size()}, error))
    return true;
  logWarning("ImageFile: %s was not written: %s", path.c_str(), error.c_str());
  return false;
}

}  // namespace engine::gl
