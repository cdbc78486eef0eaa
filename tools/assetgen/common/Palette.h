#pragma once
// A model's texture: a small atlas of colour swatches (and a few painted
// patches such as road markings or sign faces) that the model's UVs index.

#include <functional>

#include "common/Image.h"
#include "engine/base/Color.h"

namespace assetgen {

// A rectangle of the texture in UV space (u right, v down, as glTF has it).
struct Swatch {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Palette {
 public:
  static constexpr int kSize = 256;  // texture width (and its most height) in pixels
  static constexpr int kCell = 32;   // swatch cell size in pixels

  explicit Palette(engine::Color4B background = {128, 128, 128, 255});

  // One cell of one colour; asking for the same colour again gives the same cell.
  Swatch flat(engine::Color4B color);

  // `cellsWide` x `cellsHigh` cells painted by `paint` (given the pixel
  // rectangle x, y, w, h); the swatch covers the painted rectangle.
  using Painter = std::function<void(Image&, int x, int y, int w, int h)>;
  Swatch painted(int cellsWide, int cellsHigh, const Painter& paint);

  // The texture: the rows the swatches reach, rounded up to a power of two
  // (the unused rows below would only take memory on the GPU).
  Image image() const;
  // What a swatch's v becomes in that texture: a power of two, so scaling by
  // it moves no sample.
  float vScale() const { return static_cast<float>(kSize) / static_cast<float>(usedHeight()); }

 private:
  static constexpr int kCells = kSize / kCell;

  int usedHeight() const;

  // The top-left free cell of a block of the given size, or false when full.
  bool reserve(int cellsWide, int cellsHigh, int& cellX, int& cellY);

  Image image_;
  bool used_[kCells][kCells] = {};
  std::vector<std::pair<engine::Color4B, Swatch>> flats_;
};

}  // namespace assetgen
