#include "engine/resources/Image.h"

#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/base/Log.h"

namespace {

using ImageTest = testsupport::ScratchAssets;

TEST_F(ImageTest, PngDecodesToRgbaRowsFromTheTop) {
  // Every pixel differs, so a swapped axis, a flipped row order or a lost alpha shows.
  writePng("grid.png", 3, 2, [](int x, int y) {
    return engine::Color4B{static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(100 + y), 7,
                           static_cast<std::uint8_t>(50 + 60 * x + y)};
  });
  const auto image = engine::loadImage("grid.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  ASSERT_EQ(image->pixels.size(), 3u * 2u * 4u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 3 + x) * 4;
      EXPECT_EQ(image->pixels[i], 10 * x);
      EXPECT_EQ(image->pixels[i + 1], 100 + y);
      EXPECT_EQ(image->pixels[i + 2], 7);
      EXPECT_EQ(image->pixels[i + 3], 50 + 60 * x + y);
    }
}

TEST_F(ImageTest, JpegDecodesOpaqueWhateverItsName) {
  writeJpeg("photo.png", 16, 8, {200, 40, 90, 255});  // the content decides, not the extension
  const auto image = engine::loadImage("photo.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  const std::size_t centre = (4 * 16 + 8) * 4;
  EXPECT_NEAR(image->pixels[centre], 200, 6);
  EXPECT_NEAR(image->pixels[centre + 1], 40, 6);
  EXPECT_NEAR(image->pixels[centre + 2], 90, 6);
  EXPECT_EQ(image->pixels[centre + 3], 255);
}

TEST_F(ImageTest, BrokenFilesFailWithALogLine) {
  writePng("good.png", 4, 4, [](int, int) { return engine::Color4B{1, 2, 3, 4}; });
  const std::string good = readFile("good.png");
  struct Case {
    const char* name;
    std::string bytes;  // not written when the case is a missing file
    bool write;
  };
  const Case cases[] = {
      {"missing.png", "", false},
      {"empty.png", "", true},
      {"text.png", "this is not a picture at all", true},
      {"half.png", good.substr(0, good.size() / 2), true},
      {"signature-only.png", good.substr(0, 8), true},
      {"bad-jpeg.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(64, '\x01'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.write) writeFile(c.name, c.bytes);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::loadImage(c.name).has_value());
    EXPECT_TRUE(capture.contains(c.name));
  }
}

}  // namespace
