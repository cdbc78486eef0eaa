/*
 * Compares two RGBA pictures pixel by pixel and draws the result as a third one, with stb_image
 * reading and writing the files.
 */
#include "ImageCompare.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>

namespace imgdiff {

// Both buffers must hold width * height * 4 bytes. Pictures of different sizes return early,
// without a diff or any counts.
Comparison compare(const Picture& actual, const Picture& reference, const Tolerance& tolerance) {
  Comparison result;
  result.sameSize = actual.width == reference.width && actual.height == reference.height;
  if (!result.sameSize) return result;
  result.diff = {reference.width, reference.height,
                 std::vector<std::uint8_t>(reference.rgba.size())};
  const std::size_t pixels = static_cast<std::size_t>(reference.width) * reference.height;
  for (std::size_t p = 0; p < pixels; ++p) {
    const std::uint8_t* a = &actual.rgba[p * 4];
    const std::uint8_t* r = &reference.rgba[p * 4];
    int largest = 0;
    // Alpha is left out, so pixels that differ only in transparency count as equal.
    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[c] - r[c]));
    result.largestChannelDifference = std::max(result.largestChannelDifference, largest);
    std::uint8_t* d = &result.diff.rgba[p * 4];
    // A difference equal to the tolerance still passes.
    if (largest > tolerance.channelTolerance) {
      ++result.differingPixels;
      d[0] = 255, d[1] = 0, d[2] = 0;
    } else {
      // The average is cut to a third, at most 85, so the red pixels stand out: a sum of 600 gives
      // 66.
      const auto grey = static_cast<std::uint8_t>((r[0] + r[1] + r[2]) / 3 / 3);
      d[0] = d[1] = d[2] = grey;
    }
    d[3] = 255;
  }
  result.matches = static_cast<double>(result.differingPixels) <=
                   tolerance.maxDifferingFraction * static_cast<double>(pixels);
  return result;
}

std::optional<Picture> loadPicture(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asking for 4 makes stb return RGBA whatever the file holds; channels receives the file's own
  // count and isn't used for the size.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  Picture picture{
      width, height,
      std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
  stbi_image_free(pixels);
  return picture;
}

bool savePng(const std::string& path, const Picture& picture) {
  // The last argument is the row stride in bytes, for rows packed without padding.
  return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4) != 0;
}

}  // namespace imgdiff
