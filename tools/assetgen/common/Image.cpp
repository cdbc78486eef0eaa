/*
 * Holds a picture as straight-alpha RGBA bytes that painting calls change in place, then turns it
 * into files. Painting goes through bounds checks, so shapes may hang over the edges. Writing
 * encodes the PNG in memory first, because the block files beside it carry a stamp taken from
 * those same bytes. The picture's alpha decides which block formats are used, and block files that
 * were not asked for are removed so that they cannot outlive the PNG they matched.
 */
#include "common/Image.h"

#include <stb/stb_dxt.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>

#include "Assets/TextureForms.h"
#include "common/Etc2Encoder.h"
#include "common/Files.h"
#include "engine/base/Log.h"
#include "engine/resources/BlockTexture.h"

namespace assetgen {

Image::Image(int width, int height, engine::Color4B fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

// Outside the picture this reads as clear black, so callers need no bounds check of their own.
engine::Color4B Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Four bytes a pixel, row after row: in a picture 10 wide, (2, 1) starts at byte (10 + 2) * 4 =
  // 48.
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::set(int x, int y, engine::Color4B color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  pixels_[i] = color.r;
  pixels_[i + 1] = color.g;
  pixels_[i + 2] = color.b;
  pixels_[i + 3] = color.a;
}

void Image::blend(int x, int y, engine::Color4B color, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Coverage scales the colour's own alpha: a colour with alpha 128 at coverage 0.5 counts for
  // about a quarter.
  const float a = std::clamp(alpha, 0.0f, 1.0f) * color.a / 255.0f;
  const engine::Color4B under = at(x, y);
  const float underA = under.a / 255.0f;
  const float outA = a + underA * (1 - a);
  // Nothing shows from either layer; returning here also keeps mix from dividing by zero.
  if (outA <= 0) return;
  // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha. White
  // at half cover over opaque black gives 127.5, plus 0.5 for rounding, so 128; over a clear pixel
  // the new colour stays unchanged.
  auto mix = [&](std::uint8_t over, std::uint8_t below) {
    return static_cast<std::uint8_t>(
        std::clamp((over * a + below * underA * (1 - a)) / outA + 0.5f, 0.0f, 255.0f));
  };
  set(x, y,
      {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b),
       static_cast<std::uint8_t>(outA * 255.0f + 0.5f)});
}

// The loops are clipped to the picture beforehand, so a rectangle partly or wholly outside is
// fine, and a zero or negative size paints nothing.
void Image::fillRect(int x, int y, int w, int h, engine::Color4B color) {
  for (int row = std::max(0, y); row < std::min(height_, y + h); ++row)
    for (int column = std::max(0, x); column < std::min(width_, x + w); ++column)
      set(column, row, color);
}

// Alpha is copied too, so clear source pixels erase what was there; set drops whatever falls
// outside.
void Image::paste(const Image& source, int x, int y) {
  for (int row = 0; row < source.height(); ++row)
    for (int column = 0; column < source.width(); ++column)
      set(x + column, y + row, source.at(column, row));
}

namespace {

// Rows written unfiltered: the game decodes these pictures while it launches,
// and unfiltered rows decode in half the time of the writer's own choice of
// filters (the atlas: 13 ms against 28 ms) into files no larger (867 KB
// against 974 KB). The writer's setting is one global: set once, by the first
// write, which a generator's other threads wait for.
bool writeRowsUnfiltered() {
  stbi_write_force_png_filter = 0;
  return true;
}

// The generators' log goes to stderr, named as the asset generator.
bool writeBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  return writeFile(path,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                   "assetgen");
}

std::vector<std::uint8_t> encodePng(const Image& image) {
  [[maybe_unused]] static const bool unfiltered = writeRowsUnfiltered();
  std::vector<std::uint8_t> bytes;
  // The PNG writer hands its output to this callback, with the vector as context; appending keeps
  // the order however many calls it makes.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), first, first + size);
  };
  if (!stbi_write_png_to_func(append, &bytes, image.width(), image.height(), 4,
                              image.pixels().data(), image.width() * 4))
    bytes.clear();
  // An empty result means failure; both PNG writers test for it before touching the disk.
  return bytes;
}

bool opaque(const Image& image) {
  // Starts at the first alpha byte and steps by pixel; a single 254 is enough to make the picture
  // count as not opaque.
  for (std::size_t i = 3; i < image.pixels().size(); i += 4)
    if (image.pixels()[i] != 255) return false;
  return true;
}

// Each 4 x 4 block with the encoder's slower, closer fit of the colour line.
std::vector<std::uint8_t> compress(const Image& image, engine::BlockFormat format) {
  const bool alpha = format == engine::BlockFormat::Bc3;
  // BC1 takes 8 bytes a block and BC3 16, so the buffer fits the larger and only this many bytes
  // of it are kept.
  const std::size_t blockSize = engine::blockBytes(format, 4, 4);
  std::vector<std::uint8_t> blocks;
  blocks.reserve(engine::blockBytes(format, image.width(), image.height()));
  std::uint8_t texels[64];
  std::uint8_t block[16];
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) {
      // A block's four rows lie a picture width apart and are gathered into 64 contiguous bytes.
      // With sides that are not multiples of 4 this would read past a row or the last one, which
      // writePngWithBlocks rules out.
      for (int row = 0; row < 4; ++row)
        std::memcpy(
            texels + row * 16,
            image.pixels().data() + (static_cast<std::size_t>(y + row) * image.width() + x) * 4,
            16);
      stb_compress_dxt_block(block, texels, alpha ? 1 : 0, STB_DXT_HIGHQUAL);
      blocks.insert(blocks.end(), block, block + blockSize);
    }
  return blocks;
}

}  // namespace

bool writePng(const Image& image, const std::string& path) {
  const std::vector<std::uint8_t> png = encodePng(image);
  if (png.empty()) {
    engine::log("assetgen: cannot encode %s", path.c_str());
    return false;
  }
  // Blocks an earlier run wrote beside it would still match the same picture.
  std::error_code error;
  // Removal is best effort: with an error code it does not throw, and a block file that does not
  // exist is no failure.
  if (path.ends_with(".png"))
    for (engine::BlockFamily family : {engine::BlockFamily::S3tc, engine::BlockFamily::Etc2})
      std::filesystem::remove(engine::blockFilePath(path, family), error);
  return writeBytes(png, path);
}

bool writePngWithBlocks(const Image& image, const std::string& path, BlockFiles files) {
  // With no blocks wanted the size rule does not apply, and writePng removes both block files.
  if (!files.s3tc && !files.etc2) return writePng(image, path);
  // Checked before anything is written, so a refused picture leaves the files on disk as they
  // were.
  if (image.width() % 4 != 0 || image.height() % 4 != 0) {
    engine::log("assetgen: %s is %d x %d, not whole blocks", path.c_str(), image.width(),
                image.height());
    return false;
  }
  const std::vector<std::uint8_t> png = encodePng(image);
  if (png.empty() || !writeBytes(png, path)) return false;
  std::error_code error;
  if (!files.s3tc)
    std::filesystem::remove(engine::blockFilePath(path, engine::BlockFamily::S3tc), error);
  if (!files.etc2)
    std::filesystem::remove(engine::blockFilePath(path, engine::BlockFamily::Etc2), error);
  const bool isOpaque = opaque(image);
  engine::BlockTexture blocks;
  blocks.format = isOpaque ? engine::BlockFormat::Bc1 : engine::BlockFormat::Bc3;
  blocks.width = image.width();
  blocks.height = image.height();
  // Taken from the very bytes just written, so the stamp matches the PNG on disk; both block files
  // share it.
  blocks.source = engine::stampOf(png);
  if (files.s3tc) {
    blocks.blocks = compress(image, blocks.format);
    if (!writeBytes(engine::encodeBlockTexture(blocks),
                    engine::blockFilePath(path, engine::BlockFamily::S3tc)))
      return false;
  }
  if (!files.etc2) return true;
  // Size and stamp carry over from above; only the format and the blocks change for ETC2.
  blocks.format = isOpaque ? engine::BlockFormat::Etc2Rgb : engine::BlockFormat::Etc2Rgba;
  blocks.blocks = encodeEtc2(image.pixels().data(), image.width(), image.height(), !isOpaque);
  return writeBytes(engine::encodeBlockTexture(blocks),
                    engine::blockFilePath(path, engine::BlockFamily::Etc2));
}

bool writeTexture(const Image& image, const std::string& path) {
  using AssetNames::Textures::Form;
  // Desktop blocks mean S3TC and phone blocks ETC2; a group using neither gets a plain PNG, which
  // may have any size.
  const auto& forms = AssetNames::Textures::formsOf(AssetNames::Textures::groupOf(path));
  return writePngWithBlocks(image, path,
                            {forms.desktop == Form::Blocks, forms.phone == Form::Blocks});
}

}  // namespace assetgen
