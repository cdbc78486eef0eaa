/*
 * Recognises, measures, decodes and encodes PNG pictures in memory through libpng's simplified
 * png_image interface. Both readers put the header's size through checkImageSize, and decodePng
 * does so before it allocates any pixels. Failures answer false with the reason in `why`.
 */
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
  // No finish_read follows a size query, so the reader that begin_read opened must be freed here.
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
  // Four bytes a pixel without row padding, so 10 x 5 pixels take 200 bytes. `image` stays
  // untouched until the read has succeeded.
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

bool encodePng(int width, int height, std::span<const std::uint8_t> rgb,
               std::vector<std::uint8_t>& encoded, std::string& why) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB;
  png.flags = PNG_IMAGE_FLAG_FAST;
  // The sign tests come first because a negative side has already turned into a huge unsigned one
  // in `png`. At three bytes a pixel, 10 x 5 needs exactly 150 bytes.
  if (width <= 0 || height <= 0 || rgb.size() != PNG_IMAGE_SIZE(png)) {
    why = "the pixels do not match the size";
    return false;
  }
  // Room for the largest file these pixels can make, so the picture is
  // compressed once rather than first measured.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  encoded.resize(size);
  if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
    why = png.message;
    encoded.clear();
    return false;
  }
  // The write has set `size` to the bytes really used, so the spare room is cut off.
  encoded.resize(size);
  return true;
}

}  // namespace engine
