#include "engine/resources/OpacityMask.h"

#include <gtest/gtest.h>

namespace {

// A picture 130 texels wide (rows of three 64-bit words, the last partly
// used), opaque but for a translucent texel at each word's edge and at a few
// places inside, handed to the mask in two bands.
TEST(OpacityMask, AnswersAsThePixelsDoForEveryRectangle) {
  constexpr int kWidth = 130;
  constexpr int kHeight = 6;
  engine::Image image{kWidth, kHeight, std::vector<std::uint8_t>(4 * kWidth * kHeight, 255)};
  const auto translucent = [&](int x, int y) { image.pixels[4 * (y * kWidth + x) + 3] = 128; };
  translucent(63, 0);
  translucent(64, 1);
  translucent(127, 2);
  translucent(128, 3);
  translucent(10, 4);
  translucent(129, 5);
  engine::OpacityMask mask(kWidth, kHeight);
  mask.add({kWidth, kHeight, 0, 4, image.pixels.data()});
  mask.add({kWidth, kHeight, 4, 2, image.pixels.data() + 4 * kWidth * 4});

  // Every rectangle of a coarse grid of edges, word edges among them, and
  // those reaching outside or empty.
  const int xs[] = {0, 1, 10, 11, 62, 63, 64, 65, 127, 128, 129, 130, 131};
  const int ys[] = {0, 1, 2, 3, 4, 5, 6, 7};
  int opaque = 0;
  for (const int x0 : xs)
    for (const int x1 : xs)
      for (const int y0 : ys)
        for (const int y1 : ys) {
          const engine::PixelRect rect{x0, y0, x1, y1};
          const bool expected = engine::isOpaqueWithin(image, rect);
          ASSERT_EQ(mask.opaqueWithin(rect), expected)
              << "[" << x0 << ", " << x1 << ") x [" << y0 << ", " << y1 << ")";
          opaque += expected ? 1 : 0;
        }
  // The grid holds both answers.
  EXPECT_GT(opaque, 100);
}

// Bands of another picture or reaching past this one are not taken.
TEST(OpacityMask, BandsThatDoNotFitAreLeftOut) {
  const std::vector<std::uint8_t> opaque(4 * 8 * 8, 255);
  engine::OpacityMask mask(8, 4);
  mask.add({8, 8, 0, 4, opaque.data()});
  mask.add({8, 4, 2, 4, opaque.data()});
  EXPECT_FALSE(mask.opaqueWithin({0, 0, 1, 1}));
  mask.add({8, 4, 0, 4, opaque.data()});
  EXPECT_TRUE(mask.opaqueWithin({0, 0, 8, 4}));
}

}  // namespace
