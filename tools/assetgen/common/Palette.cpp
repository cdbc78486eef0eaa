/*
 * Hands out rectangles of a 256 x 256 picture split into 8 x 8 cells and returns each as a UV
 * rectangle. Both flat() and painted() get their cells from reserve(), which marks them in used_
 * and never frees them. The cropped height follows from used_, so image() and vScale() agree only
 * when both are asked for after the last swatch.
 */
#include "common/Palette.h"

#include "engine/base/Log.h"

namespace assetgen {
namespace {

// Flat swatches are sampled well inside their cell so that filtering and
// mipmaps never reach the neighbouring colour.
constexpr int kFlatInset = 6;

// Divides v by the full 256 pixels; vScale() makes up for the cropping in image().
Swatch toUv(float x, float y, float w, float h) {
  constexpr float s = static_cast<float>(Palette::kSize);
  return {x / s, y / s, (x + w) / s, (y + h) / s};
}

}  // namespace

Palette::Palette(engine::Color4B background) : image_(kSize, kSize, background) {}

Swatch Palette::flat(engine::Color4B color) {
  for (const auto& [known, swatch] : flats_)
    if (known == color) return swatch;
  int cx = 0, cy = 0;
  // When the grid is full and the assert returns, the caller gets the first cell's swatch,
  // whatever colour that holds, and flats_ does not record it.
  if (!reserve(1, 1, cx, cy))
    return toUv(kFlatInset, kFlatInset, kCell - 2 * kFlatInset, kCell - 2 * kFlatInset);
  image_.fillRect(cx * kCell, cy * kCell, kCell, kCell, color);
  const Swatch swatch =
      toUv(static_cast<float>(cx * kCell + kFlatInset), static_cast<float>(cy * kCell + kFlatInset),
           kCell - 2 * kFlatInset, kCell - 2 * kFlatInset);
  flats_.emplace_back(color, swatch);
  return swatch;
}

Swatch Palette::painted(int cellsWide, int cellsHigh, const Painter& paint) {
  int cx = 0, cy = 0;
  if (!reserve(cellsWide, cellsHigh, cx, cy)) return {};
  const int x = cx * kCell, y = cy * kCell, w = cellsWide * kCell, h = cellsHigh * kCell;
  paint(image_, x, y, w, h);
  // Half a pixel in, so that the patch's edge pixels are not blended with its neighbours.
  return toUv(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(w) - 1,
              static_cast<float>(h) - 1);
}

// Three used rows are 96 pixels and give 128; an empty palette still keeps one cell's height.
int Palette::usedHeight() const {
  int rows = 1;
  for (int y = 0; y < kCells; ++y)
    for (bool used : used_[y])
      if (used) rows = y + 1;
  int height = kCell;
  while (height < rows * kCell) height *= 2;
  return height;
}

Image Palette::image() const {
  const int height = usedHeight();
  Image cropped(kSize, height);
  cropped.paste(image_, 0, 0);
  return cropped;
}

// First fit, row by row from the top, which keeps the texture low. Cells are marked only once the
// whole block is known to be free.
bool Palette::reserve(int cellsWide, int cellsHigh, int& cellX, int& cellY) {
  for (int y = 0; y + cellsHigh <= kCells; ++y)
    for (int x = 0; x + cellsWide <= kCells; ++x) {
      bool free = true;
      for (int j = 0; j < cellsHigh && free; ++j)
        for (int i = 0; i < cellsWide && free; ++i) free = !used_[y + j][x + i];
      if (!free) continue;
      for (int j = 0; j < cellsHigh; ++j)
        for (int i = 0; i < cellsWide; ++i) used_[y + j][x + i] = true;
      cellX = x;
      cellY = y;
      return true;
    }
  ENGINE_ASSERT_FAILED("the palette has no room for %d x %d cells", cellsWide, cellsHigh);
  return false;
}

}  // namespace assetgen
