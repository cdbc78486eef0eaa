/*
 * Turns RGBA pixels into a PNG or JPEG file. writeImageFile() picks the format from the path and
 * checks the size, rgbRows() drops alpha and puts the top row first, an encoder fills a byte
 * vector in memory, and writeFile() stores it. Encoding finishes before a file is opened, so an
 * encoder failure leaves the disk untouched. Each failure logs one line and gives false.
 */
#include "engine/platform/gl/ImageFile.h"

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/ImageCodecs.h"

namespace engine::gl {
namespace {

constexpr int kJpegQuality = 90;

std::string lowerExtension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory: "a.b/c" has its dot at 1 and its slash at
  // 3, so it has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The system's text for `error`; safe on any thread, unlike strerror.
std::string reason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Top row first, alpha dropped.
std::vector<std::uint8_t> rgbRows(int width, int height, std::span<const std::uint8_t> rgba,
                                  RowOrder rows) {
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::uint8_t> rgb(w * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    // With three rows stored bottom first, output row 0 reads input row 2, row 1 reads row 1 and
    // row 2 reads row 0.
    const int from = rows == RowOrder::BottomFirst ? height - 1 - y : y;
    const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(from) * w * 4;
    std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * w * 3;
    for (std::size_t x = 0; x < w; ++x) std::copy_n(in + x * 4, 3, out + x * 3);
  }
  return rgb;
}

// The JPEG encoder hands over its output in pieces, so each call adds to the end of the vector
// passed as `context`.
void append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

// Every byte to `file` and to the disk, or the errno of the first failure.
int writeAll(std::FILE* file, const std::vector<std::uint8_t>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return errno;
  if (std::fflush(file) != 0) return errno;
  if (::fsync(::fileno(file)) != 0) return errno;
  return 0;
}

// The data is flushed, synced and closed before the rename, so `path` gets its new content in one
// step and keeps any older file until then. After an error the partial file is removed. Two
// writers of the same path would share one ".part" name and must not run at once.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) {
    logWarning("ImageFile: cannot write %s: %s", path.c_str(), reason(errno).c_str());
    return false;
  }
  int error = writeAll(file, bytes);
  // Closing can fail too, but an earlier error is kept because it names the first cause.
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(partial.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    std::remove(partial.c_str());
    logWarning("ImageFile: %s was not written: %s", path.c_str(), reason(error).c_str());
    return false;
  }
  return true;
}

}  // namespace

ImageFileFormat imageFormatForPath(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == "png") return ImageFileFormat::Png;
  if (extension == "jpg" || extension == "jpeg") return ImageFileFormat::Jpeg;
  return ImageFileFormat::Unknown;
}

bool writeImageFile(const std::string& path, int width, int height,
                    std::span<const std::uint8_t> rgba, RowOrder rows) {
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
  const std::vector<std::uint8_t> rgb = rgbRows(width, height, rgba, rows);
  std::vector<std::uint8_t> encoded;
  // encodePng() is given this text to replace with its own reason; the JPEG encoder reports no
  // reason, so the text stands for it.
  std::string why = "the encoder answered nothing";
  const bool ok = format == ImageFileFormat::Png
                      ? encodePng(width, height, rgb, encoded, why)
                      : stbi_write_jpg_to_func(append, &encoded, width, height, 3, rgb.data(),
                                               kJpegQuality) != 0;
  if (!ok || encoded.empty()) {
    logWarning("ImageFile: cannot encode %s (%s)", path.c_str(), why.c_str());
    return false;
  }
  return writeFile(path, encoded);
}

}  // namespace engine::gl
