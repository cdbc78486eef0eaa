#pragma once
// Which texels of a picture are fully opaque, one bit each: what is left of a
// picture's alpha once its pixels have gone to the GPU, so the question "is
// this rectangle opaque" (the screen cover's) still has its exact answer. An
// eighth of a byte a texel: 512 KB for a 2048 x 2048 atlas.

#include <cstdint>
#include <vector>

#include "engine/resources/Image.h"

namespace engine {

class OpacityMask {
 public:
  OpacityMask(int width, int height);

  // Marks the band's fully opaque texels; bands of another size are ignored.
  void add(const ImageBand& band);
  // As isOpaqueWithin(image, rect) on the picture the bands made.
  bool opaqueWithin(PixelRect rect) const;

 private:
  int width_;
  int height_;
  int wordsPerRow_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace engine
