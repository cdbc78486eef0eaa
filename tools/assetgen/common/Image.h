#pragma once
// An RGBA picture the generators paint into and write as PNG.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace assetgen {

class Image {
 public:
  Image(int width, int height, engine::Color4B fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  engine::Color4B at(int x, int y) const;
  // Writes one pixel; coordinates outside the picture are ignored.
  void set(int x, int y, engine::Color4B color);
  // Source-over blending of `color` with coverage `alpha` (0..1).
  void blend(int x, int y, engine::Color4B color, float alpha = 1.0f);
  void fillRect(int x, int y, int w, int h, engine::Color4B color);
  // Copies `source` with its top-left corner at (x, y), replacing pixels.
  void paste(const Image& source, int x, int y);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;  // rows top to bottom, RGBA
};

// Writes `image` as a PNG file, creating the folder; false (with a log line) on failure.
bool writePng(const Image& image, const std::string& path);
// Which block files writePngWithBlocks writes beside the PNG.
struct BlockFiles {
  bool s3tc = true;
  bool etc2 = true;
};

// Writes `image` as writePng does, and beside it (".ktx" for ".png") the
// blocks the game's renderer uploads instead (BC1 for an opaque picture, an
// eighth of the memory of its pixels; BC3 otherwise, a quarter), and the same
// in ETC2 for OpenGL ES (".etc2.ktx": RGB8, or RGBA8 with EAC alpha), stamped
// with the PNG they were made from (engine/resources/BlockTexture.h); each only
// as `files` asks (the other is removed, should an earlier run have left it).
// Both sides must be multiples of 4.
bool writePngWithBlocks(const Image& image, const std::string& path, BlockFiles files = {});

// Writes a picture the game draws as a texture: the PNG, with the block files
// its group's forms use on the desktop and on a phone (Assets/TextureForms.h,
// the group told by the path's last two parts).
bool writeTexture(const Image& image, const std::string& path);

}  // namespace assetgen
