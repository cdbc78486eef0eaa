#include "engine/resources/FrameImage.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;

// A 4 x 3 atlas whose every pixel holds its own column and row.
engine::RefPtr<engine::Texture2D> numberedAtlas() {
  Image atlas;
  atlas.width = 4;
  atlas.height = 3;
  for (int y = 0; y < atlas.height; ++y) {
    for (int x = 0; x < atlas.width; ++x) {
      atlas.pixels.insert(atlas.pixels.end(),
                          {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    }
  }
  return engine::makeRef<engine::Texture2D>("atlas.png", atlas);
}

// The (column, row) of the atlas each pixel of `image` came from, row by row.
std::vector<std::pair<int, int>> sources(const Image& image) {
  std::vector<std::pair<int, int>> result;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    result.emplace_back(image.pixels[i], image.pixels[i + 1]);
  return result;
}

TEST(FrameImage, CutsTheFrameOutUprightWhetherStoredTurnedOrNot) {
  struct Case {
    engine::Rect rect;
    bool rotated;
    int width;
    int height;
    std::vector<std::pair<int, int>> sources;
  };
  const Case cases[] = {
      // Two by two from (1, 1), as stored.
      {{{1, 1}, {2, 2}}, false, 2, 2, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
      // Upright 3 wide and 2 high, stored a quarter turn clockwise in the 2 x 3
      // block at (0, 0): its top row is the block's right column, top down.
      {{{0, 0}, {3, 2}}, true, 3, 2, {{1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}}},
  };
  for (const Case& c : cases) {
    const engine::SpriteFrame frame(numberedAtlas(), c.rect, c.rotated, {}, c.rect.size);
    const Image image = engine::frameImage(frame);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(sources(image), c.sources) << (c.rotated ? "turned" : "upright");
  }
  const engine::SpriteFrame outside(numberedAtlas(), {{3, 0}, {2, 2}}, false, {}, {2, 2});
  EXPECT_TRUE(engine::frameImage(outside).pixels.empty());
}

}  // namespace
