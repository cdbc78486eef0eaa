/*
 * Picks an image format from the text after a path's last dot, lowercased first so that case does
 * not matter.
 */
#include "engine/render/CaptureFormat.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder: "shots.v1/frame" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  // tolower is undefined for negative values, hence the unsigned char.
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

}  // namespace engine
