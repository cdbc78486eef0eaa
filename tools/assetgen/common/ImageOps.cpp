/*
 * Reads, reduces and layers finished pictures. `readPng` copies the decoder's buffer into an
 * Image, `shrink` makes a smaller picture by averaging square blocks, and `place` blends a picture
 * onto a sheet so that its transparent parts let the sheet show through.
 */
#include "common/ImageOps.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>

namespace assetgen {

std::optional<Image> readPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the copy below can step four bytes per
  // pixel. The buffer belongs to the decoder's allocator and must go back through stbi_image_free.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const stbi_uc* p = data + (static_cast<std::size_t>(y) * w + x) * 4;
      image.set(x, y, {p[0], p[1], p[2], p[3]});
    }
  stbi_image_free(data);
  return image;
}

Image shrink(const Image& image, int factor) {
  // The division drops the remainder: 10 x 10 by 4 gives 2 x 2, and the last two rows and columns
  // are not read. `factor` must be at least 1.
  Image out(image.width() / factor, image.height() / factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const auto p = image.at(x * factor + dx, y * factor + dy);
          const float weight = p.a / 255.0f;
          // Weighting by alpha keeps the colour of transparent pixels out of the average. One
          // opaque red pixel among four at factor 2 gives r / a = 255, still full red, with alpha
          // 255 / 4 rounded to 64.
          r += p.r * weight, g += p.g * weight, b += p.b * weight, a += weight;
        }
      const float n = static_cast<float>(factor * factor);
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::min(255.0f, v + 0.5f)); };
      out.set(x, y,
              a > 0 ? engine::Color4B{byte(r / a), byte(g / a), byte(b / a), byte(a / n * 255)}
                    : engine::Color4B{0, 0, 0, 0});
    }
  return out;
}

void place(Image& sheet, const Image& image, int x, int y) {
  for (int row = 0; row < image.height(); ++row)
    for (int column = 0; column < image.width(); ++column)
      sheet.blend(x + column, y + row, image.at(column, row));
}

}  // namespace assetgen
