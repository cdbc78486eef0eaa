/*
 * Checks that RGBA pixels packed into fewer channels can be sampled back unchanged. The pictures
 * of a case go through one PixelLayoutScan, its layout drives packPixels, and a software model of
 * the swizzle rebuilds RGBA to compare with the input. GL constants are only compared as numbers,
 * so no GL call is made here.
 */
#include "engine/platform/gl/GlPixelLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {
namespace {

using engine::gl::PixelLayout;
using engine::gl::PixelLayoutScan;

using Pixels = std::vector<std::uint8_t>;

// Four pixels of `shade(i)` each, RGBA.
template <typename Shade>
Pixels picture(Shade shade) {
  Pixels out;
  // The shades are 0, 60, 120 and 180, so a case can add up to 75 to one before the cast to a byte
  // wraps.
  for (int i = 0; i < 4; ++i) {
    const std::array<int, 4> rgba = shade(i * 60);
    for (int c : rgba) out.push_back(static_cast<std::uint8_t>(c));
  }
  return out;
}

// What a texture of `layout` holding `packed` gives the shader, RGBA.
Pixels sampled(const PixelLayout& layout, const Pixels& packed) {
  // With one byte stored, a packed 60 must be read as red, red, red, one to come back as 60, 60,
  // 60, 255.
  Pixels out;
  const auto stored = static_cast<std::size_t>(layout.stored);
  for (std::size_t i = 0; i < packed.size() / stored; ++i)
    for (GLint read : layout.swizzle) {
      if (read == GL_ONE) {
        out.push_back(255);
        continue;
      }
      // The last branch stands for alpha, so this models only swizzles made of the four channels
      // and one.
      const auto index = static_cast<std::size_t>(read == GL_RED     ? 0
                                                  : read == GL_GREEN ? 1
                                                  : read == GL_BLUE  ? 2
                                                                     : 3);
      EXPECT_LT(index, stored) << "the swizzle reads a channel that is not stored";
      // EXPECT_LT does not stop the loop, so the index is tested again before packed is read; the
      // 0 keeps four bytes a pixel.
      out.push_back(index < stored ? packed[i * stored + index] : 0);
    }
  return out;
}

struct LayoutCase {
  std::string what;
  std::vector<Pixels> pictures;  // scanned together, as a cube map's faces are
  int bytesPerTexel;
};

// Every picture comes back exactly as it went in, in as few bytes as its
// distinct channels need (one or two; otherwise all four).
TEST(GlPixelLayoutTest, StoresOnlyTheDistinctChannelsAndGivesBackEveryPixel) {
  const auto grey = picture([](int v) { return std::array<int, 4>{v, v, v, 255}; });
  const auto blueGrey = picture([](int v) { return std::array<int, 4>{v, v, v + 2, 255}; });
  // Red, green and blue are 255 throughout and can come from GL_ONE, which leaves alpha as the one
  // channel to store.
  const auto glyphs = picture([](int v) { return std::array<int, 4>{255, 255, 255, v}; });
  const auto colour = picture([](int v) { return std::array<int, 4>{v, 255 - v, v / 2, 255}; });
  const auto tintedAlpha = picture([](int v) { return std::array<int, 4>{v, v, v, 255 - v}; });
  const auto threeShades = picture([](int v) { return std::array<int, 4>{v, v + 1, v + 2, 255}; });
  const std::vector<LayoutCase> cases = {
      {"grey and opaque", {grey}, 1},
      {"one hue's shades (the sky)", {blueGrey}, 2},
      {"white glyphs over clear", {glyphs}, 1},
      {"grey with its own alpha", {tintedAlpha}, 2},
      {"grey faces with a blue-grey one", {grey, grey, blueGrey}, 2},
      {"colour", {colour}, 4},
      {"three distinct channels", {threeShades}, 4},
      {"grey with a colour face", {grey, colour}, 4},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    PixelLayoutScan scan;
    // Every picture is added before the layout is asked for, since one layout must serve them all:
    // grey alone needs one byte, but a blue-grey face beside it raises that to two.
    for (const Pixels& rgba : c.pictures) scan.add(rgba.data(), rgba.size() / 4);
    const PixelLayout layout = scan.layout();
    EXPECT_EQ(layout.stored, c.bytesPerTexel);
    EXPECT_EQ(layout.internalFormat, c.bytesPerTexel == 1   ? GL_R8
                                     : c.bytesPerTexel == 2 ? GL_RG8
                                                            : GL_RGBA8);
    for (const Pixels& rgba : c.pictures) {
      Pixels packed;
      engine::gl::packPixels(layout, rgba.data(), rgba.size() / 4, packed);
      EXPECT_EQ(packed.size(), rgba.size() / 4 * static_cast<std::size_t>(layout.stored));
      EXPECT_EQ(sampled(layout, packed), rgba);
    }
  }
}

}  // namespace
}  // namespace rendertest
