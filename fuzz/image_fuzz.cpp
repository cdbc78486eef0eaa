// Pictures (PNG and JPEG): decoded whole, and in bands of a few rows, which
// must give the same picture (or fail alike).

#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "engine/resources/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::span<const std::uint8_t> bytes(data, size);
  const auto image = engine::decodeImage(bytes, "fuzz.png");
  if (image && image->pixels.size() != static_cast<std::size_t>(image->width) *
                                           static_cast<std::size_t>(image->height) * 4)
    __builtin_trap();
  std::vector<std::uint8_t> banded;
  const bool bandsDecoded =
      engine::decodeImageBands(bytes, "fuzz.png", 4096, [&banded](const engine::ImageBand& band) {
        banded.insert(banded.end(), band.rgba,
                      band.rgba + static_cast<std::size_t>(band.width) * band.rows * 4);
      });
  if (bandsDecoded != image.has_value() || (image && banded != image->pixels)) __builtin_trap();
  return 0;
}
