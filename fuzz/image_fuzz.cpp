// Pictures (PNG and JPEG).

#include <span>

#include "FuzzSupport.h"
#include "engine/resources/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const auto image = engine::decodeImage(std::span<const std::uint8_t>(data, size), "fuzz.png");
  // Four bytes a pixel: a 2x3 picture must hold 24. Widening before the multiplication keeps large
  // sizes from overflowing int. A null image is a plain rejection.
  if (image && image->pixels.size() != static_cast<std::size_t>(image->width) *
                                           static_cast<std::size_t>(image->height) * 4)
    __builtin_trap();
  return 0;
}
