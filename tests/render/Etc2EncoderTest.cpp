// The asset generator's ETC2 encoder against the driver's decode of its blocks.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GlTestSupport.h"
#include "common/Etc2Encoder.h"
#include "engine/resources/BlockTexture.h"
#include "engine/resources/EacAlpha.h"

namespace rendertest {
namespace {

using namespace engine;

constexpr int kSide = 64;

// What the game's pictures hold: smooth shading (the sky, buttons), hard
// edges of flat colours and fine high-contrast detail (outlines, glyphs), and
// alpha that is clear, opaque, or ramps between at the edges of shapes.
std::vector<std::uint8_t> fixture(bool withAlpha) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
      if (y < 32 && x < 32) {  // a smooth blend of three colours
        p[0] = static_cast<std::uint8_t>(x * 8), p[1] = static_cast<std::uint8_t>(y * 8);
        p[2] = static_cast<std::uint8_t>(255 - x * 4);
      } else if (y < 32) {  // flat colours meeting on a diagonal
        const bool above = (x - 32) > y;
        p[0] = above ? 255 : 20, p[1] = above ? 200 : 60, p[2] = above ? 0 : 230;
      } else if (x < 32) {  // a one-texel checker of black and white
        const std::uint8_t v = ((x + y) % 2) ? 255 : 0;
        p[0] = p[1] = p[2] = v;
      } else {  // a disc of saturated red on light blue
        const int dx = x - 48, dy = y - 48;
        const bool inside = dx * dx + dy * dy < 100;
        p[0] = inside ? 230 : 85, p[1] = inside ? 20 : 211, p[2] = inside ? 30 : 255;
      }
      p[3] = 255;
      if (!withAlpha) continue;
      // Clear on the left, a ramp across the middle, opaque on the right, and
      // a hole of clear texels in the disc.
      const int ramp = (x - 16) * 255 / 32;
      p[3] = static_cast<std::uint8_t>(x < 16 ? 0 : x >= 48 ? 255 : ramp);
      const int dx = x - 48, dy = y - 48;
      if (dx * dx + dy * dy < 16) p[3] = 0;
    }
  return rgba;
}

double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    squares += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  return 10 * std::log10(255.0 * 255.0 * static_cast<double>(a.size()) / std::max(squares, 1.0));
}

class Etc2EncoderTest : public GlTest {
 protected:
  std::vector<std::uint8_t> driverDecode(BlockFormat format,
                                         const std::vector<std::uint8_t>& blocks) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, glInternalFormat(format), kSide, kSide, 0,
                           static_cast<GLsizei>(blocks.size()), blocks.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    auto texels = readTexture(name, kSide, kSide);
    glDeleteTextures(1, &name);
    return texels;
  }
};

TEST_F(Etc2EncoderTest, OpaqueBlocksComeCloseToThePicture) {
  const auto picture = fixture(false);
  const auto blocks = assetgen::encodeEtc2(picture.data(), kSide, kSide, false);
  ASSERT_EQ(blocks.size(), blockBytes(BlockFormat::Etc2Rgb, kSide, kSide));
  const auto decoded = driverDecode(BlockFormat::Etc2Rgb, blocks);
  ASSERT_EQ(decoded.size(), picture.size());
  // Where two hues meet (the diagonal, the disc's edge) only the two-colour
  // modes come close: without them this picture is at 24 dB.
  EXPECT_GE(psnr(decoded, picture), 36.0);
  for (std::size_t i = 3; i < decoded.size(); i += 4) ASSERT_EQ(decoded[i], 255) << i / 4;
}

TEST_F(Etc2EncoderTest, AlphaDecodesAsTheEngineReadsItAndKeepsClearAndOpaqueTexels) {
  const auto picture = fixture(true);
  BlockTexture texture;
  texture.format = BlockFormat::Etc2Rgba;
  texture.width = texture.height = kSide;
  texture.blocks = assetgen::encodeEtc2(picture.data(), kSide, kSide, true);
  ASSERT_EQ(texture.blocks.size(), blockBytes(BlockFormat::Etc2Rgba, kSide, kSide));
  const auto decoded = driverDecode(BlockFormat::Etc2Rgba, texture.blocks);
  ASSERT_EQ(decoded.size(), picture.size());
  EXPECT_GE(psnr(decoded, picture), 36.0);

  const OpacityMask mask = opacityOf(texture);
  int clearLost = 0, opaqueLost = 0, alphaOff = 0, engineDiffers = 0, maskWrong = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * kSide + x) * 4 + 3;
      const int want = picture[at], got = decoded[at];
      clearLost += want == 0 && got != 0;
      opaqueLost += want == 255 && got != 255;
      alphaOff += std::abs(want - got) > 8;
      const std::uint8_t* block = &texture.blocks[((y / 4) * (kSide / 4) + x / 4) * 16];
      engineDiffers += eacAlpha(block, x % 4, y % 4) != got;
      maskWrong += mask.opaqueWithin({x, y, x + 1, y + 1}) != (got == 255);
    }
  EXPECT_EQ(clearLost, 0);
  EXPECT_EQ(opaqueLost, 0);
  EXPECT_EQ(alphaOff, 0);
  EXPECT_EQ(engineDiffers, 0);
  EXPECT_EQ(maskWrong, 0);
}

}  // namespace
}  // namespace rendertest
