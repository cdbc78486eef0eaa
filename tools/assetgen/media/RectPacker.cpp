/*
 * Tracks the filled area as a skyline of segments, sorted by x and spanning the sheet, and rests a
 * rectangle at the smallest y it finds. insert changes the skyline only on success. pack feeds it
 * the tallest sizes first and starts again with a fresh packer at double the height when one does
 * not fit.
 */
#include "media/RectPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen::media {

RectPacker::RectPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding), skyline_{{0, 0, width}} {}

std::optional<PackedRect> RectPacker::insert(int width, int height) {
  const int w = width + padding_, h = height + padding_;
  int bestY = height_ + 1, bestIndex = -1, bestX = 0;
  for (std::size_t i = 0; i < skyline_.size(); ++i) {
    const int x = skyline_[i].x;
    // Padding may hang over the sheet's edge: with width 100 and padding 2, a rectangle 100 wide
    // needs 102 and still fits.
    if (x + w > width_ + padding_) break;
    int y = 0, covered = 0;
    for (std::size_t j = i; j < skyline_.size() && covered < w; ++j) {
      y = std::max(y, skyline_[j].y);
      covered += skyline_[j].width;
    }
    if (covered < w && x + covered < width_) continue;
    // The strict comparison keeps the leftmost of equally low places.
    if (y + h <= height_ + padding_ && y < bestY) {
      bestY = y;
      bestIndex = static_cast<int>(i);
      bestX = x;
    }
  }
  if (bestIndex < 0) return std::nullopt;
  // Raise the skyline over [bestX, bestX + w).
  std::vector<Segment> next;
  for (const Segment& s : skyline_) {
    const int end = s.x + s.width;
    if (end <= bestX || s.x >= bestX + w) {
      next.push_back(s);
      continue;
    }
    if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
    if (end > bestX + w) next.push_back({bestX + w, s.y, end - (bestX + w)});
  }
  // Clipped to the sheet, so overhanging padding never enters the skyline.
  next.push_back({bestX, bestY + h, std::min(w, width_ - bestX)});
  std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
  skyline_ = std::move(next);
  return PackedRect{bestX, bestY};
}

std::optional<Packing> pack(const std::vector<Size>& sizes, int width, int maxHeight, int padding) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
  // Heights tried are 64, 128, 256 and so on; a maxHeight of 200 stops after 128, and one below 64
  // yields nothing.
  for (int height = 64; height <= maxHeight; height *= 2) {
    RectPacker packer(width, height, padding);
    Packing packing{width, height, std::vector<PackedRect>(sizes.size())};
    bool fits = true;
    for (std::size_t index : order) {
      auto place = packer.insert(sizes[index].width, sizes[index].height);
      if (!place) {
        fits = false;
        break;
      }
      packing.places[index] = *place;
    }
    if (fits) return packing;
  }
  return std::nullopt;
}

}  // namespace assetgen::media
