#include "engine/resources/FrameImage.h"

#include <cmath>
#include <cstring>

namespace engine {

Image frameImage(const SpriteFrame& frame) {
  const Image& atlas = frame.getTexture()->getImage();
  const Rect inTexture = frame.getRectInTexture();
  const int x0 = static_cast<int>(std::lround(inTexture.origin.x));
  const int y0 = static_cast<int>(std::lround(inTexture.origin.y));
  const int w = static_cast<int>(std::lround(inTexture.size.width));
  const int h = static_cast<int>(std::lround(inTexture.size.height));
  if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > atlas.width || y0 + h > atlas.height)
    return {};
  Image image;
  // Upright, the picture is as wide as the stored one is high when turned.
  image.width = frame.isRotated() ? h : w;
  image.height = frame.isRotated() ? w : h;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Stored a quarter turn clockwise: upright (x, y) sits at column
      // w - 1 - y, row x of the stored block.
      const int sx = frame.isRotated() ? x0 + (w - 1 - y) : x0 + x;
      const int sy = frame.isRotated() ? y0 + x : y0 + y;
      std::memcpy(&image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4],
                  &atlas.pixels[(static_cast<std::size_t>(sy) * atlas.width + sx) * 4], 4);
    }
  }
  return image;
}

}  // namespace engine
