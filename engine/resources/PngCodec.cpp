#include <png.h>

#include <cstring>

#include "engine/resources/ImageCodecs.h"

namespace engine {

bool isPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature &&
         std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool readPngSize(std::span<const std::uint8_t> bytes, ImageSize& size, std::string& why) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    why = png.message;
    return false;
  }
  why = checkImageSize(png.width, png.height);
  png_image_free(&png);
  size = {static_cast<int>(png.width), static_cast<int>(png.height)};
  return why.empty();
}

bool decodePng(std::span<const std::uint8_t> bytes, Image& image, std::string& why) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    why = png.message;
    return false;
  }
  why = checkImageSize(png.width, png.height);
  if (!why.empty()) {
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  // finish_read frees the reader whatever the outcome.
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    why = png.message;
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels = std::move(pixels);
  return true;
}

}  // namespace engine
