#include "engine/resources/BlockTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

using engine::BlockFormat;
using engine::BlockTexture;

// A BC3 block whose alpha ends are `first` and `second` and whose texel t
// takes alpha index indices[t]; its colour half is black.
std::array<std::uint8_t, 16> alphaBlock(std::uint8_t first, std::uint8_t second,
                                        const std::array<int, 16>& indices) {
  std::array<std::uint8_t, 16> block{first, second};
  std::uint64_t bits = 0;
  for (int t = 0; t < 16; ++t) bits |= static_cast<std::uint64_t>(indices[t] & 7) << (3 * t);
  for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return block;
}

BlockTexture textureOf(BlockFormat format, int width, int height, std::uint8_t fill) {
  BlockTexture texture;
  texture.format = format;
  texture.width = width;
  texture.height = height;
  texture.source = {867'000, 0xDEADBEEF};
  texture.blocks.assign(engine::blockBytes(format, width, height), fill);
  for (std::size_t i = 0; i < texture.blocks.size(); ++i)
    texture.blocks[i] = static_cast<std::uint8_t>(fill + i * 7);
  return texture;
}

// Whether alpha step `index` of a block with these ends is exactly 255, from the
// S3TC rule for the step's value: a weighted mean of the two ends (eight steps
// when the first is above the second, else six and then 0 and 255).
bool stepIsFull(int first, int second, int index) {
  if (index == 0) return first == 255;
  if (index == 1) return second == 255;
  if (first > second) return (8 - index) * first + (index - 1) * second == 255 * 7;
  if (index == 6) return false;
  if (index == 7) return true;
  return (6 - index) * first + (index - 1) * second == 255 * 5;
}

TEST(BlockTextureTest, AFileReadsBackAsItWasWrittenInEitherFormat) {
  for (const BlockFormat format : {BlockFormat::Bc1, BlockFormat::Bc3}) {
    // 6 x 10 has blocks the picture only partly fills.
    const BlockTexture written = textureOf(format, 6, 10, 3);
    EXPECT_EQ(written.blocks.size(), 2u * 3u * (format == BlockFormat::Bc1 ? 8u : 16u));
    const auto read = engine::decodeBlockTexture(engine::encodeBlockTexture(written), "t.ktx");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->format, format);
    EXPECT_EQ(read->width, 6);
    EXPECT_EQ(read->height, 10);
    EXPECT_EQ(read->source, written.source);
    EXPECT_EQ(read->blocks, written.blocks);
  }
}

TEST(BlockTextureTest, TheStampIsThePngsSizeAndCrc) {
  const std::string text = "123456789";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // CRC-32 of "123456789", the check value of the polynomial PNG uses.
  EXPECT_EQ(engine::stampOf(bytes), (engine::SourceStamp{9, 0xCBF43926}));
}

TEST(BlockTextureTest, AFileItCannotReadIsRefusedWithItsName) {
  const std::vector<std::uint8_t> good =
      engine::encodeBlockTexture(textureOf(BlockFormat::Bc3, 8, 8, 1));
  // The 32-bit header fields after the 12-byte identifier.
  const auto setField = [](int index, std::uint32_t value) {
    return [index, value](std::vector<std::uint8_t>& bytes) {
      for (int i = 0; i < 4; ++i)
        bytes[12 + 4 * index + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
  };
  const struct {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* reason;
  } cases[] = {
      {"cut inside its header", [](auto& b) { b.resize(40); }, "no KTX header"},
      {"another identifier", [](auto& b) { b[1] = 'X'; }, "no KTX header"},
      {"big-endian", setField(0, 0x01020304), "not little-endian"},
      {"a format it does not sample (BC7)", setField(4, 0x8E8C), "not a block format"},
      {"uncompressed pixels", setField(1, 0x1401), "not a block format"},
      {"no width", setField(6, 0), "no size or too large"},
      {"wider than any GPU takes", setField(6, 100'000), "no size or too large"},
      {"a 3D picture", setField(8, 4), "not one level"},
      {"an array", setField(9, 2), "not one level"},
      {"a cube map", setField(10, 6), "not one level"},
      {"mipmaps", setField(11, 3), "not one level"},
      {"keys running past the end", setField(12, 0x7FFFFFF0), "cut short in its keys"},
      {"keys of a length not a multiple of 4", setField(12, 30), "cut short in its keys"},
      {"the blocks cut short", [](auto& b) { b.pop_back(); }, "blocks missing"},
      {"no room for the level's size", [](auto& b) { b.resize(b.size() - 8 * 8 - 4 + 2); },
       "cut short before its blocks"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::decodeBlockTexture(bytes, "broken.ktx")) << c.what;
    EXPECT_TRUE(capture.contains("broken.ktx")) << c.what;
    EXPECT_TRUE(capture.contains(c.reason)) << c.what;
  }
  EXPECT_TRUE(engine::decodeBlockTexture(good, "good.ktx"));
}

TEST(BlockTextureTest, AFileWithoutItsStampReadsWithAnEmptyOne) {
  std::vector<std::uint8_t> bytes =
      engine::encodeBlockTexture(textureOf(BlockFormat::Bc1, 4, 4, 9));
  // Rename the key: the pair is still well formed, but not the stamp.
  const std::string key = engine::kBlockSourceKey;
  const auto at = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
  ASSERT_NE(at, bytes.end());
  *at = 'X';
  const auto read = engine::decodeBlockTexture(bytes, "unstamped.ktx");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->source, engine::SourceStamp{});
}

TEST(BlockTextureTest, OpacityCountsOnlyAlphasThatAreExactly255) {
  // Every pair of ends that matters: either end 255, both, one short of 255,
  // neither; each with every index on two texels.
  const std::array<std::array<int, 2>, 7> ends = {
      {{255, 0}, {0, 255}, {255, 255}, {255, 254}, {254, 255}, {0, 0}, {128, 200}}};
  std::array<int, 16> indices{};
  for (int t = 0; t < 16; ++t) indices[t] = t % 8;
  BlockTexture texture;
  texture.format = BlockFormat::Bc3;
  texture.width = 4 * static_cast<int>(ends.size());
  texture.height = 4;
  for (const auto& [first, second] : ends) {
    const auto block =
        alphaBlock(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), indices);
    texture.blocks.insert(texture.blocks.end(), block.begin(), block.end());
  }
  const engine::OpacityMask mask = engine::opacityOf(texture);
  for (std::size_t b = 0; b < ends.size(); ++b)
    for (int t = 0; t < 16; ++t) {
      const int x = static_cast<int>(b) * 4 + t % 4;
      const int y = t / 4;
      EXPECT_EQ(mask.opaqueWithin({x, y, x + 1, y + 1}), stepIsFull(ends[b][0], ends[b][1], t % 8))
          << "ends " << ends[b][0] << ", " << ends[b][1] << ", index " << t % 8;
    }
}

TEST(BlockTextureTest, OpaqueBlocksCoverWholeRectanglesAndBc1IsAlwaysOpaque) {
  // 10 x 6: the last column and row of blocks only partly inside the picture.
  BlockTexture bc3;
  bc3.format = BlockFormat::Bc3;
  bc3.width = 10;
  bc3.height = 6;
  for (int block = 0; block < 6; ++block) {
    // Every block opaque but the middle one of the top row, clear at its texel 5.
    std::array<int, 16> indices{};
    if (block == 1) indices[5] = 1;
    const auto bytes = alphaBlock(255, 0, indices);
    bc3.blocks.insert(bc3.blocks.end(), bytes.begin(), bytes.end());
  }
  const engine::OpacityMask mask = engine::opacityOf(bc3);
  EXPECT_TRUE(mask.opaqueWithin({0, 0, 10, 1}));
  EXPECT_FALSE(mask.opaqueWithin({0, 0, 10, 6}));
  EXPECT_FALSE(mask.opaqueWithin({5, 1, 6, 2}));
  EXPECT_TRUE(mask.opaqueWithin({6, 0, 10, 6}));
  EXPECT_TRUE(mask.opaqueWithin({0, 2, 10, 6}));

  const engine::OpacityMask bc1 = engine::opacityOf(textureOf(BlockFormat::Bc1, 10, 6, 0));
  EXPECT_TRUE(bc1.opaqueWithin({0, 0, 10, 6}));
  // Blocks of the wrong count for the size answer nothing opaque.
  BlockTexture short_ = textureOf(BlockFormat::Bc1, 10, 6, 0);
  short_.blocks.pop_back();
  EXPECT_FALSE(engine::opacityOf(short_).opaqueWithin({0, 0, 1, 1}));
}

}  // namespace
