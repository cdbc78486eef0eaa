#include "engine/resources/Image.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// Pictures larger than this are refused before decoding: nothing the game ships
// comes near it, and it keeps a corrupt header from asking for gigabytes.
constexpr int kMaxSide = 16384;

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes,
                                       const std::string& name) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    log("Image: %s is empty or too large to decode", name.c_str());
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                             &channels)) {
    log("Image: %s is not a PNG or JPEG picture (%s)", name.c_str(), stbi_failure_reason());
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    log("Image: %s has an unsupported size %dx%d", name.c_str(), width, height);
    return std::nullopt;
  }
  return ImageSize{width, height};
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
  const std::optional<ImageSize> size = readImageSize(bytes, name);
  if (!size) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int width = size->width;
  int height = size->height;
  int channels = 0;
  std::unique_ptr<stbi_uc, StbFree> pixels(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4));
  if (!pixels) {
    log("Image: cannot decode %s (%s)", name.c_str(), stbi_failure_reason());
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  const std::size_t bytesOfPixels =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.pixels.assign(pixels.get(), pixels.get() + bytesOfPixels);
  return image;
}

std::optional<Image> loadImage(const std::string& fileName) {
  const auto bytes = FileUtils::getInstance().getDataFromFile(fileName);
  if (!bytes) {
    log("Image: cannot load %s", fileName.c_str());
    return std::nullopt;
  }
  return decodeImage(*bytes, fileName);
}

}  // namespace engine
