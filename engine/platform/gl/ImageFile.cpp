#include "engine/platform/gl/ImageFile.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/base/Log.h"

namespace engine::gl {
namespace {

constexpr int kJpegQuality = 90;

std::string lowerExtension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

ImageFileFormat imageFormatForPath(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == "png") return ImageFileFormat::Png;
  if (extension == "jpg" || extension == "jpeg") return ImageFileFormat::Jpeg;
  return ImageFileFormat::Unknown;
}

bool writeImageFile(const std::string& path, int width, int height,
                    std::span<const std::uint8_t> rgba) {
  const ImageFileFormat format = imageFormatForPath(path);
  if (format == ImageFileFormat::Unknown) {
    logWarning("ImageFile: %s is neither .png nor .jpg", path.c_str());
    return false;
  }
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    logWarning("ImageFile: %s: %d x %d does not match %zu bytes of pixels", path.c_str(), width,
               height, rgba.size());
    return false;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t pixel = 0; pixel < rgb.size() / 3; ++pixel) {
    std::copy_n(rgba.data() + pixel * 4, 3, rgb.data() + pixel * 3);
  }
  const int written =
      format == ImageFileFormat::Png
          ? stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)
          : stbi_write_jpg(path.c_str(), width, height, 3, rgb.data(), kJpegQuality);
  if (written == 0) logWarning("ImageFile: cannot write %s", path.c_str());
  return written != 0;
}

}  // namespace engine::gl
