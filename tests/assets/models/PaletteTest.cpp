// A model's palette texture keeps only the rows its swatches reach, and a
// swatch's v scaled as the models' are still lands on its own colour.

#include "common/Palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using assetgen::Palette;
using assetgen::Swatch;

struct PaletteCase {
  std::string what;
  int flats;            // distinct flat colours, eight to a row of cells
  int paintedRows = 0;  // then a painted block this many cells high
  int height;           // the texture's rows
};

engine::Color4B nthColour(int i) {
  return {static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(200 - i), 77, 255};
}

TEST(PaletteTest, TheTextureEndsAtThePowerOfTwoThatHoldsItsSwatchesAndEachSwatchFindsItsColour) {
  const std::vector<PaletteCase> cases = {
      {"no swatch", 0, 0, 32},           {"one flat", 1, 0, 32},
      {"a full row of flats", 8, 0, 32}, {"a second row", 9, 0, 64},
      {"three rows", 17, 0, 128},        {"a flat row over a painted block", 8, 4, 256},
  };
  const engine::Color4B paint{250, 5, 5, 255};
  for (const PaletteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Palette palette;
    std::vector<std::pair<Swatch, engine::Color4B>> swatches;
    for (int i = 0; i < c.flats; ++i)
      swatches.emplace_back(palette.flat(nthColour(i)), nthColour(i));
    if (c.paintedRows > 0)
      swatches.emplace_back(palette.painted(2, c.paintedRows,
                                            [&](assetgen::Image& image, int x, int y, int w,
                                                int h) { image.fillRect(x, y, w, h, paint); }),
                            paint);
    const assetgen::Image texture = palette.image();
    EXPECT_EQ(texture.width(), Palette::kSize);
    EXPECT_EQ(texture.height(), c.height);
    for (const auto& [swatch, colour] : swatches) {
      for (float v : {swatch.v0, swatch.v1}) {
        const float x = (swatch.u0 + swatch.u1) / 2 * static_cast<float>(texture.width());
        // A corner's v, moved just inside the swatch.
        const float inside = v == swatch.v0 ? 0.25f : -0.25f;
        const float y = v * palette.vScale() * static_cast<float>(texture.height()) + inside;
        EXPECT_EQ(texture.at(static_cast<int>(x), static_cast<int>(y)), colour)
            << "swatch at v " << v;
      }
    }
  }
}

}  // namespace
