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

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    logWarning("Image: %s is empty or too large to decode", name.c_str());
    return std::nullopt;
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    logWarning("Image: %s is not a PNG or JPEG picture (%s)", name.c_str(), stbi_failure_reason());
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    logWarning("Image: %s has an unsupported size %dx%d", name.c_str(), width, height);
    return std::nullopt;
  }
  std::unique_ptr<stbi_uc, StbFree> pixels(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4));
  if (!pixels) {
    logWarning("Image: cannot decode %s (%s)", name.c_str(), stbi_failure_reason());
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.pixels.assign(pixels.get(), pixels.get() + size);
  return image;
}

std::optional<Image> loadImage(const std::string& fileName) {
  const auto bytes = FileUtils::getInstance().getDataFromFile(fileName);
  if (!bytes) {
    logWarning("Image: cannot load %s", fileName.c_str());
    return std::nullopt;
  }
  return decodeImage(*bytes, fileName);
}

}  // namespace engine
