#pragma once
// A picture stored in blocks a GPU samples as they are, a quarter or an eighth
// of its RGBA8 pixels: the form the asset generator writes beside the pictures
// of the screens and the sky (the atlas, the font pages, the sky's faces) in a
// KTX file named like the PNG ("x.ktx" beside "x.png", "x.etc2.ktx" for ETC2).
// The software driver keeps an S3TC texture in the form it was given, so this
// is what keeps the atlas at 4 MB of the heap instead of 16 (ETC2 it unpacks to
// pixels: a phone's GPU would not).
//
// Four formats, all lossy, in two families (below): BC3 (S3TC DXT5), 16 bytes a 4 x 4 block,
// colours on a line between two RGB565 ends, alpha between two 8-bit ends (40 dB on the atlas, 36
// to 40 on the font pages); and BC1 (DXT1) for opaque pictures, the colour half of BC3 alone, 8
// bytes a block (50 dB on the sky's faces); ETC2 RGBA8 (EAC alpha) and RGB8, the same sizes, for
// OpenGL ES. Fully opaque and fully clear texels stay so (a nearly opaque one may round up to 255);
// the opacity mask is learnt from the blocks, so the screen cover's answers are those of what is
// drawn.
//
// The file records which PNG it was made from (its size and CRC-32), so a PNG
// changed after the blocks were written is drawn as it is, not from stale blocks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/OpacityMask.h"

namespace engine {

enum class BlockFormat { Bc1, Bc3, Etc2Rgb, Etc2Rgba };

// The two kinds of block file the asset generator writes beside a picture:
// S3TC ("x.ktx": BC1 or BC3), which desktop GPUs sample, and ETC2
// ("x.etc2.ktx": RGB8, or RGBA8 with EAC alpha, the same sizes), which every
// OpenGL ES 3.0 GPU samples and a phone rarely has S3TC beside.
enum class BlockFamily { S3tc, Etc2 };

BlockFamily familyOf(BlockFormat format);
// Where the blocks of `family` made from the PNG at `pngPath` are kept.
std::string blockFilePath(const std::string& pngPath, BlockFamily family);

// The family the renderer draws blocks of, set when its context is made (none:
// it draws every picture from its pixels); textures read the block files of
// that family. S3TC until a renderer says otherwise.
void setBlockFamilyInUse(std::optional<BlockFamily> family);
std::optional<BlockFamily> blockFamilyInUse();

// Which PNG a block file was made from.
struct SourceStamp {
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;
  bool operator==(const SourceStamp&) const = default;
};

SourceStamp stampOf(std::span<const std::uint8_t> pngBytes);

// The one key a block file carries: "<bytes> <crc32 in hex>" of the PNG it was
// made from. The engine's own name, so any game's generator writes the same.
inline constexpr char kBlockSourceKey[] = "engine.source";

struct BlockTexture {
  BlockFormat format = BlockFormat::Bc3;
  int width = 0;
  int height = 0;
  SourceStamp source;
  // Rows of blocks top to bottom, each row left to right.
  std::vector<std::uint8_t> blocks;
};

// How OpenGL (and so a KTX file) names `format`: its compressed internal format.
std::uint32_t glInternalFormat(BlockFormat format);

// The blocks a picture of `width` x `height` takes in `format`.
std::size_t blockBytes(BlockFormat format, int width, int height);

// The KTX file of `texture`.
std::vector<std::uint8_t> encodeBlockTexture(const BlockTexture& texture);
// The texture in a KTX file as encodeBlockTexture writes it: one level of a 2D
// picture in a format listed above, little-endian; nothing (and a log line
// naming `name`) for anything else or a file cut short.
std::optional<BlockTexture> decodeBlockTexture(std::span<const std::uint8_t> bytes,
                                               const std::string& name);

// The mask of the texels the blocks make fully opaque. An alpha between the two
// ends counts as not opaque even where it would round to 255: the mask may only
// ever be too cautious.
OpacityMask opacityOf(const BlockTexture& texture);

}  // namespace engine
