/*
 * Packs a picture's alpha into one bit per pixel, set where alpha is 255. Bands are merged in
 * through add, and opaqueWithin then tests up to 64 pixels at a time. Rows no band has covered
 * count as not opaque.
 */
#include "engine/resources/OpacityMask.h"

#include <algorithm>

namespace engine {

OpacityMask::OpacityMask(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      wordsPerRow_((width_ + 63) / 64),
      bits_(static_cast<std::size_t>(wordsPerRow_) * height_, 0) {}

void OpacityMask::add(const ImageBand& band) {
  if (band.width != width_ || band.height != height_ || band.firstRow < 0 || band.rows < 0 ||
      band.firstRow + band.rows > height_)
    return;
  for (int row = 0; row < band.rows; ++row) {
    const std::uint8_t* alpha = band.rgba + static_cast<std::size_t>(row) * width_ * 4 + 3;
    std::uint64_t* words = &bits_[static_cast<std::size_t>(band.firstRow + row) * wordsPerRow_];
    // Pixel 70 is bit 6 of word 1. Bits are only ever set, never cleared.
    for (int x = 0; x < width_; ++x, alpha += 4)
      if (*alpha == 255) words[x >> 6] |= std::uint64_t{1} << (x & 63);
  }
}

bool OpacityMask::opaqueWithin(PixelRect rect) const {
  if (rect.x0 < 0 || rect.y0 < 0 || rect.x0 >= rect.x1 || rect.y0 >= rect.y1 || rect.x1 > width_ ||
      rect.y1 > height_)
    return false;
  for (int y = rect.y0; y < rect.y1; ++y) {
    const std::uint64_t* words = &bits_[static_cast<std::size_t>(y) * wordsPerRow_];
    for (int x = rect.x0; x < rect.x1;) {
      // The bits of [x, end) within x's word must all be set.
      const int end = std::min(rect.x1, (x | 63) + 1);
      const int count = end - x;
      // A shift by 64 is undefined, so a full word gets its own case. For x from 60 to 70, the
      // first pass tests bits 60 to 63, the second bits 0 to 5 of the next word.
      const std::uint64_t wanted =
          (count == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << count) - 1)) << (x & 63);
      if ((words[x >> 6] & wanted) != wanted) return false;
      x = end;
    }
  }
  return true;
}

}  // namespace engine
