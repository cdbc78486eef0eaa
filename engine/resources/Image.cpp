/*
 * Turns PNG or JPEG bytes into RGBA8 pictures, or just their sizes, by testing the signature and
 * passing the bytes to the matching codec. The codecs report failure as a reason string; the
 * functions here log it with the picture's name and return an empty result or false. loadImage
 * adds the file read in front of decodeImage, and decodeImageBands falls back on decodeImage for
 * whatever is not a PNG. The size limit and the alpha test stand apart from that path.
 */
#include "engine/resources/Image.h"

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodecs.h"

namespace engine {

std::string checkImageSize(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) return "it has no pixels";
  // Dividing the limit avoids a product that could overflow, and the zero test above keeps the
  // divisor valid. At height 8192 the quotient is 8192, so 8192x8192 passes and 8193x8192 is
  // refused.
  if (width > kMaxImagePixels / height)
    return "it is " + std::to_string(width) + "x" + std::to_string(height) + ", more than " +
           std::to_string(kMaxImagePixels >> 20) + " M pixels";
  return {};
}

bool isOpaqueWithin(const Image& image, PixelRect rect) {
  // Once these bounds hold, width and height are positive, so the casts in the buffer size test
  // cannot wrap a negative number.
  if (rect.x0 < 0 || rect.y0 < 0 || rect.x0 >= rect.x1 || rect.y0 >= rect.y1 ||
      rect.x1 > image.width || rect.y1 > image.height ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4)
    return false;
  const auto stride = static_cast<std::size_t>(image.width) * 4;
  for (int y = rect.y0; y < rect.y1; ++y) {
    // Starts at the fourth byte of pixel x0, its alpha; steps of 4 then stay on alpha.
    const std::uint8_t* alpha = image.pixels.data() + y * stride + rect.x0 * 4 + 3;
    // One AND over the row: a single pixel below 255 clears a bit.
    std::uint8_t all = 255;
    for (int x = rect.x0; x < rect.x1; ++x, alpha += 4) all &= *alpha;
    if (all != 255) return false;
  }
  return true;
}

std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes, const std::string& name,
                                       int jpegShrink) {
  ImageSize size;
  std::string why;
  bool read = false;
  if (isPng(bytes))
    read = readPngSize(bytes, size, why);
  else if (isJpeg(bytes))
    read = readJpegSize(bytes, size, why, jpegShrink);
  else {
    logWarning("Image: %s is not a PNG or JPEG picture", name.c_str());
    return std::nullopt;
  }
  if (read) return size;
  logWarning("Image: cannot read %s: %s", name.c_str(), why.c_str());
  return std::nullopt;
}

// Only the two formats the game ships are tried, each told by its signature: a
// format without one (TGA) would make any bytes a picture of whatever size they say.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                 int jpegShrink) {
  Image image;
  std::string why;
  bool decoded = false;
  if (isPng(bytes))
    decoded = decodePng(bytes, image, why);
  else if (isJpeg(bytes))
    decoded = decodeJpeg(bytes, image, why, jpegShrink);
  else {
    logWarning("Image: %s is not a PNG or JPEG picture", name.c_str());
    return std::nullopt;
  }
  if (decoded) return image;
  logWarning("Image: cannot decode %s: %s", name.c_str(), why.c_str());
  return std::nullopt;
}

bool decodeImageBands(std::span<const std::uint8_t> bytes, const std::string& name,
                      std::size_t bandBytes, const ImageBandSink& sink, int jpegShrink) {
  if (!isPng(bytes)) {
    std::optional<Image> whole = decodeImage(bytes, name, jpegShrink);
    // The band points into `whole`, which lives until the sink has returned. A failed decode never
    // reaches the sink.
    if (whole) sink(wholeBand(*whole));
    return whole.has_value();
  }
  std::string why;
  // `jpegShrink` plays no part here, as a PNG comes at full size.
  if (decodePngBands(bytes, bandBytes, sink, why)) return true;
  logWarning("Image: cannot decode %s: %s", name.c_str(), why.c_str());
  return false;
}

std::optional<Image> loadImage(const std::string& fileName, int jpegShrink) {
  const auto bytes = FileUtils::getInstance().getDataFromFile(fileName);
  if (!bytes) {
    logWarning("Image: cannot load %s", fileName.c_str());
    return std::nullopt;
  }
  return decodeImage(*bytes, fileName, jpegShrink);
}

}  // namespace engine
