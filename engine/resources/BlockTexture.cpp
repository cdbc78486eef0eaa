/*
 * Turns a BlockTexture into the bytes of a KTX file and back, and works out from the compressed
 * blocks which texels are fully opaque. encodeBlockTexture and decodeBlockTexture share one field
 * order and the same little-endian helpers, so a change to one side needs the same change on the
 * other. The decoder checks every size against the bytes it holds before it reads further, and the
 * unchecked helpers rely on that order. opacityOf then walks the blocks in bands of four rows and
 * hands each band to an OpacityMask. The block family in use is the one piece of state shared
 * across calls.
 */
#include "engine/resources/BlockTexture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/resources/EacAlpha.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 12> kKtxIdentifier = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                                         0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
// put32 writes the low byte first, so the file holds 01 02 03 04; a file written in the other byte
// order reads back as 0x01020304 and is refused.
constexpr std::uint32_t kLittleEndian = 0x04030201;
constexpr std::uint32_t kGlRgb = 0x1907;
constexpr std::uint32_t kGlRgba = 0x1908;
constexpr std::uint32_t kGlCompressedRgbS3tcDxt1 = 0x83F0;
constexpr std::uint32_t kGlCompressedRgbaS3tcDxt5 = 0x83F3;
constexpr std::uint32_t kGlCompressedRgb8Etc2 = 0x9274;
constexpr std::uint32_t kGlCompressedRgba8Etc2Eac = 0x9278;
// Thirteen 32-bit fields follow the identifier.
constexpr std::size_t kHeaderBytes = kKtxIdentifier.size() + 13 * 4;
// Larger pictures than any GPU takes are refused before their size is computed.
constexpr int kLargestSide = 16384;

// The inverse of glInternalFormat: a format added to one must be added to the other, or files
// written here could not be read back.
std::optional<BlockFormat> formatOfGl(std::uint32_t glFormat) {
  if (glFormat == kGlCompressedRgbS3tcDxt1) return BlockFormat::Bc1;
  if (glFormat == kGlCompressedRgbaS3tcDxt5) return BlockFormat::Bc3;
  if (glFormat == kGlCompressedRgb8Etc2) return BlockFormat::Etc2Rgb;
  if (glFormat == kGlCompressedRgba8Etc2Eac) return BlockFormat::Etc2Rgba;
  return std::nullopt;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Checks no bounds: the caller makes sure that four bytes lie at `at`. Each byte is widened before
// its shift, as a byte of 0x80 or more shifted by 24 would not fit an int.
std::uint32_t get32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Rounds up to a multiple of four: 29 becomes 32, and 32 stays 32.
std::size_t padded(std::size_t size) {
  return (size + 3) & ~std::size_t{3};
}

std::string stampText(const SourceStamp& stamp) {
  // The longest text is 20 digits, a space, 8 hex digits and the closing NUL, 30 characters in
  // all.
  char text[40];
  std::snprintf(text, sizeof text, "%llu %08x", static_cast<unsigned long long>(stamp.size),
                stamp.crc32);
  return text;
}

// Strict on purpose of comparison: digits, exactly one space, then hex digits up to the very end.
// from_chars skips no spaces and reports a number too large for its field, so such text gives no
// stamp.
std::optional<SourceStamp> parseStamp(std::string_view text) {
  SourceStamp stamp;
  const char* end = text.data() + text.size();
  auto [afterSize, sizeError] = std::from_chars(text.data(), end, stamp.size);
  if (sizeError != std::errc() || afterSize == end || *afterSize != ' ') return std::nullopt;
  auto [afterCrc, crcError] = std::from_chars(afterSize + 1, end, stamp.crc32, 16);
  if (crcError != std::errc() || afterCrc != end) return std::nullopt;
  return stamp;
}

// The source stamp among the key/value pairs, if it is there.
std::optional<SourceStamp> findStamp(std::span<const std::uint8_t> pairs) {
  std::size_t at = 0;
  while (at + 4 <= pairs.size()) {
    const std::size_t length = get32(pairs, at);
    at += 4;
    // Compared by subtraction, as the loop condition has just shown that `at` is within the pairs;
    // a huge length therefore cannot wrap round and pass.
    if (length > pairs.size() - at) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(pairs.data() + at);
    const std::string_view pair(text, length);
    // A pair is its key, a NUL and its value. One without a NUL, or with another key, is stepped
    // over.
    const std::size_t keyEnd = pair.find('\0');
    if (keyEnd != std::string_view::npos && pair.substr(0, keyEnd) == kBlockSourceKey) {
      std::string_view value = pair.substr(keyEnd + 1);
      // The encoder ends the value with a NUL, which must go because parseStamp accepts nothing
      // after the hex digits.
      if (!value.empty() && value.back() == '\0') value.remove_suffix(1);
      return parseStamp(value);
    }
    // Lengths are stored without their padding, so the step to the next pair adds it again.
    at += padded(length);
  }
  return std::nullopt;
}

// Which of a block's 16 texels (bit i: row i / 4, column i % 4) are exactly
// opaque. BC1 as read here has no alpha. A BC3 alpha block's 3-bit indices
// choose between its two ends, eight steps from the first to the second when
// the first is above it, else six steps and then 0 and 255: what is exactly
// 255 is an end of 255, the fixed 255, and any step between two ends of 255.
// An ETC2 RGBA8 block's alpha comes first, decoded texel by texel.
std::uint32_t opaqueTexels(BlockFormat format, const std::uint8_t* block) {
  if (format == BlockFormat::Bc1 || format == BlockFormat::Etc2Rgb) return 0xFFFF;
  if (format == BlockFormat::Etc2Rgba) {
    std::uint32_t opaque = 0;
    // The mask runs along rows whereas EAC stores its steps down columns; eacAlpha does the
    // turning, so both alpha formats give bits in the same order.
    for (int texel = 0; texel < 16; ++texel)
      if (eacAlpha(block, texel % 4, texel / 4) == 255) opaque |= 1u << texel;
    return opaque;
  }
  const std::uint8_t first = block[0];
  const std::uint8_t second = block[1];
  std::uint64_t indices = 0;
  // The 48 index bits are gathered into one integer because a texel's three bits can straddle two
  // bytes: texel 5 uses bits 15 to 17. Texel 0 is in the lowest bits.
  for (int i = 0; i < 6; ++i) indices |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
  std::uint32_t opaque = 0;
  for (int texel = 0; texel < 16; ++texel) {
    const auto index = static_cast<unsigned>(indices >> (3 * texel)) & 7;
    const bool bothEnds = first == 255 && second == 255;
    // With ends 255 and 0 only index 0 is full. With 0 and 255 the six-step form applies, so 1 and
    // 7 are full. With both at 255 it applies too, and every index but 6, the fixed 0, is full.
    const bool full = (index == 0 && first == 255) || (index == 1 && second == 255) ||
                      (index == 7 && first <= second) || (bothEnds && index < 6);
    if (full) opaque |= 1u << texel;
  }
  return opaque;
}

}  // namespace

std::uint32_t glInternalFormat(BlockFormat format) {
  switch (format) {
    case BlockFormat::Bc1:
      return kGlCompressedRgbS3tcDxt1;
    case BlockFormat::Bc3:
      return kGlCompressedRgbaS3tcDxt5;
    case BlockFormat::Etc2Rgb:
      return kGlCompressedRgb8Etc2;
    case BlockFormat::Etc2Rgba:
      return kGlCompressedRgba8Etc2Eac;
  }
  // Reached only by a value outside the enum; formatOfGl knows no format 0, so a file carrying it
  // would be refused on reading.
  return 0;
}

// Whatever is not named here counts as ETC2, so a new S3TC format has to be added to the test.
BlockFamily familyOf(BlockFormat format) {
  return format == BlockFormat::Bc1 || format == BlockFormat::Bc3 ? BlockFamily::S3tc
                                                                  : BlockFamily::Etc2;
}

// Only the last extension is replaced: "a/x.hd.png" gives "a/x.hd.ktx" or "a/x.hd.etc2.ktx".
std::string blockFilePath(const std::string& pngPath, BlockFamily family) {
  return std::filesystem::path(pngPath)
      .replace_extension(family == BlockFamily::S3tc ? ".ktx" : ".etc2.ktx")
      .string();
}

namespace {
std::optional<BlockFamily> familyInUse = BlockFamily::S3tc;
}  // namespace

void setBlockFamilyInUse(std::optional<BlockFamily> family) {
  familyInUse = family;
}

std::optional<BlockFamily> blockFamilyInUse() {
  return familyInUse;
}

// Empty input gives size 0 and CRC 0, which equals a default SourceStamp.
SourceStamp stampOf(std::span<const std::uint8_t> pngBytes) {
  return {pngBytes.size(),
          static_cast<std::uint32_t>(crc32_z(0, pngBytes.data(), pngBytes.size()))};
}

// Sides are rounded up to whole blocks: 5 x 3 takes 2 x 1 blocks, 16 bytes in BC1 and 32 in BC3.
// At the largest side the decoder accepts, 16384 squared, the result is 268435456 bytes, which
// still fits the file's 32-bit size field.
std::size_t blockBytes(BlockFormat format, int width, int height) {
  const bool alpha = format == BlockFormat::Bc3 || format == BlockFormat::Etc2Rgba;
  const std::size_t perBlock = alpha ? 16 : 8;
  return static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4) *
         perBlock;
}

std::vector<std::uint8_t> encodeBlockTexture(const BlockTexture& texture) {
  // The NUL after the key is added by hand, since building a string from the literal drops its
  // own.
  std::string pair = std::string(kBlockSourceKey) + '\0' + stampText(texture.source) + '\0';
  std::vector<std::uint8_t> out(kKtxIdentifier.begin(), kKtxIdentifier.end());
  put32(out, kLittleEndian);
  put32(out, 0);  // glType: compressed
  put32(out, 1);  // glTypeSize
  put32(out, 0);  // glFormat: compressed
  put32(out, glInternalFormat(texture.format));
  const bool opaque = texture.format == BlockFormat::Bc1 || texture.format == BlockFormat::Etc2Rgb;
  put32(out, opaque ? kGlRgb : kGlRgba);
  put32(out, static_cast<std::uint32_t>(texture.width));
  put32(out, static_cast<std::uint32_t>(texture.height));
  put32(out, 0);  // depth: a 2D picture
  put32(out, 0);  // not an array
  put32(out, 1);  // faces
  put32(out, 1);  // mipmap levels
  // This field counts the length word and the padding, while the next holds the bare length: a
  // pair of 29 bytes writes 36 here and 29 there.
  put32(out, static_cast<std::uint32_t>(4 + padded(pair.size())));
  put32(out, static_cast<std::uint32_t>(pair.size()));
  out.insert(out.end(), pair.begin(), pair.end());
  // Padding the whole output pads the pair, because the 64 header bytes and the length word are
  // already multiples of four: 64 + 4 + 29 = 97 grows to 100.
  out.resize(padded(out.size()), 0);
  put32(out, static_cast<std::uint32_t>(texture.blocks.size()));
  out.insert(out.end(), texture.blocks.begin(), texture.blocks.end());
  return out;
}

std::optional<BlockTexture> decodeBlockTexture(std::span<const std::uint8_t> bytes,
                                               const std::string& name) {
  const auto refuse = [&name](const char* why) {
    logWarning("BlockTexture: %s is not a block texture we read (%s)", name.c_str(), why);
    return std::nullopt;
  };
  // The size test comes first, so that the comparison and all thirteen field reads stay inside the
  // bytes.
  if (bytes.size() < kHeaderBytes ||
      std::memcmp(bytes.data(), kKtxIdentifier.data(), kKtxIdentifier.size()) != 0)
    return refuse("no KTX header");
  // Fields count from 0 in the order the encoder puts them after the identifier: field(4), the
  // internal format, starts at byte 28.
  const auto field = [&bytes](int index) {
    return get32(bytes, kKtxIdentifier.size() + 4 * index);
  };
  if (field(0) != kLittleEndian) return refuse("not little-endian");
  const std::optional<BlockFormat> format = formatOfGl(field(4));
  if (!format || field(1) != 0 || field(3) != 0) return refuse("not a block format we sample");
  const std::uint32_t width = field(6);
  const std::uint32_t height = field(7);
  // Tested while still unsigned, so the later casts to int cannot turn a huge value negative.
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
    return refuse("no size or too large");
  if (field(8) != 0 || field(9) != 0 || field(10) != 1 || field(11) != 1)
    return refuse("not one level of one 2D picture");
  const std::size_t pairsBytes = field(12);
  // A multiple of four keeps findStamp's padded steps within the pairs and the level's size word
  // where the encoder puts it.
  if (pairsBytes > bytes.size() - kHeaderBytes || pairsBytes % 4 != 0)
    return refuse("cut short in its keys");
  const std::size_t levelAt = kHeaderBytes + pairsBytes;
  if (bytes.size() - levelAt < 4) return refuse("cut short before its blocks");
  const std::size_t wanted = blockBytes(*format, static_cast<int>(width), static_cast<int>(height));
  // The stored size must match the one computed from the picture's sides exactly; bytes after the
  // blocks are ignored.
  if (get32(bytes, levelAt) != wanted || bytes.size() - levelAt - 4 < wanted)
    return refuse("blocks missing");
  BlockTexture texture;
  texture.format = *format;
  texture.width = static_cast<int>(width);
  texture.height = static_cast<int>(height);
  // A missing or unreadable stamp does not refuse the file: the source stays at size 0, which
  // matches no PNG that has bytes.
  if (const auto stamp = findStamp(bytes.subspan(kHeaderBytes, pairsBytes)))
    texture.source = *stamp;
  const auto* first = bytes.data() + levelAt + 4;
  texture.blocks.assign(first, first + wanted);
  return texture;
}

OpacityMask opacityOf(const BlockTexture& texture) {
  OpacityMask mask(texture.width, texture.height);
  // The block indexing below relies on this size; on a mismatch the mask is returned with no rows
  // added.
  if (texture.blocks.size() != blockBytes(texture.format, texture.width, texture.height))
    return mask;
  // A 4 x 4 picture is one block, so this is the bytes per block, 8 or 16.
  const std::size_t stride = blockBytes(texture.format, 4, 4);
  const int blocksWide = (texture.width + 3) / 4;
  const int blocksHigh = (texture.height + 3) / 4;
  // Four rows at a time, alpha only: what OpacityMask reads of a band.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(texture.width) * 4 * 4, 0);
  for (int by = 0; by < blocksHigh; ++by) {
    // The last band may be shorter: a height of 10 gives bands of 4, 4 and 2 rows.
    const int bandRows = std::min(4, texture.height - by * 4);
    for (int bx = 0; bx < blocksWide; ++bx) {
      const std::uint32_t opaque =
          opaqueTexels(texture.format,
                       &texture.blocks[(static_cast<std::size_t>(by) * blocksWide + bx) * stride]);
      for (int texel = 0; texel < 16; ++texel) {
        const int x = bx * 4 + texel % 4;
        const int y = texel / 4;
        // Texels of an edge block that lie outside the picture are dropped: at width 10 the third
        // block covers columns 8 to 11, and column 10 would land in the next row. Those inside are
        // written as 255 or 0 either way, so `rows` needs no clearing between bands.
        if (x < texture.width && y < bandRows)
          rows[(static_cast<std::size_t>(y) * texture.width + x) * 4 + 3] =
              (opaque >> texel & 1) ? 255 : 0;
      }
    }
    mask.add({texture.width, texture.height, by * 4, bandRows, rows.data()});
  }
  return mask;
}

}  // namespace engine
