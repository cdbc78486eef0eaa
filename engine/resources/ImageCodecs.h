#pragma once
// The two picture formats the engine reads, each decoded by a library that is
// built for hostile input. Both check the size in the header against
// kMaxImagePixels before any pixel memory is asked for.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/Image.h"

namespace engine {

// 64 M pixels (256 MB decoded): far above anything the game ships, far below
// what a forged header could otherwise ask for.
constexpr std::uint64_t kMaxImagePixels = std::uint64_t{64} << 20;

bool isPng(std::span<const std::uint8_t> bytes);
bool isJpeg(std::span<const std::uint8_t> bytes);

// True with `image` filled, or false with `why` saying what is wrong. A JPEG
// comes 1/`shrink` of its size (1, 2, 4 or 8; its transform scales for free,
// and each side is rounded up).
bool decodePng(std::span<const std::uint8_t> bytes, Image& image, std::string& why);
bool decodeJpeg(std::span<const std::uint8_t> bytes, Image& image, std::string& why,
                int shrink = 1);

// A PNG's rows in bands (see decodeImageBands), as decodePng would decode them.
bool decodePngBands(std::span<const std::uint8_t> bytes, std::size_t bandBytes,
                    const ImageBandSink& sink, std::string& why);

// The size the header declares (checked as the decoders check it), without
// decoding: true with `size` filled, or false with `why`.
bool readPngSize(std::span<const std::uint8_t> bytes, ImageSize& size, std::string& why);
bool readJpegSize(std::span<const std::uint8_t> bytes, ImageSize& size, std::string& why,
                  int shrink = 1);

// RGB8 rows, top first, as a PNG file in `encoded`; false with `why` when the
// library refuses. Unfiltered at a low compression level: a capture is written
// while the game runs, so speed counts for more than its size (about a tenth
// of the time of thorough compression, and the files come out no larger).
bool encodePng(int width, int height, std::span<const std::uint8_t> rgb,
               std::vector<std::uint8_t>& encoded, std::string& why);

// A picture's rows for the JPEG encoder: row(y) is the y-th from the top, four
// bytes a pixel (the fourth is left out), so rows read back bottom first need
// no copy.
struct JpegRows {
  std::function<const std::uint8_t*(int y)> row;
};

// The rows as a baseline JPEG of `quality` (1 to 100) in `encoded`; false with
// `why` when the library refuses.
bool encodeJpeg(int width, int height, const JpegRows& rows, int quality,
                std::vector<std::uint8_t>& encoded, std::string& why);

// Empty when a picture of this size may be decoded, else why not.
std::string checkImageSize(std::uint64_t width, std::uint64_t height);

}  // namespace engine
