#pragma once
// Packs rectangles into a fixed-size sheet (skyline, bottom-left rule), leaving
// `padding` pixels between neighbours so filtering never bleeds across frames.

#include <optional>
#include <vector>

namespace assetgen::media {

struct PackedRect {
  int x = 0;
  int y = 0;
};

class RectPacker {
 public:
  RectPacker(int width, int height, int padding);
  // Where a w x h rectangle goes, or nothing when it no longer fits.
  std::optional<PackedRect> insert(int width, int height);

 private:
  struct Segment {
    int x, y, width;
  };
  int width_, height_, padding_;
  std::vector<Segment> skyline_;
};

// Places the sizes (in order of decreasing height, ties by input order) on a
// sheet `width` wide and as few power-of-two rows high as they need, at most
// `maxHeight`; nothing when they do not fit.
struct Packing {
  int width = 0;
  int height = 0;
  std::vector<PackedRect> places;  // in the order of `sizes`
};
struct Size {
  int width = 0;
  int height = 0;
};
std::optional<Packing> pack(const std::vector<Size>& sizes, int width, int maxHeight, int padding);

}  // namespace assetgen::media
