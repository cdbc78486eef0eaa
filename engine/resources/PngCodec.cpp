#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/resources/ImageCodecs.h"

namespace engine {
namespace {

// The row-by-row reader: the library's full interface, which the one-call
// interface above does not offer. Its errors jump back to readBands(); nothing
// with a destructor lives between the two.
struct RowReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::string* why = nullptr;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<RowReader*>(png_get_io_ptr(png));
  if (length > reader->bytes.size() - reader->at) png_error(png, "the file ends early");
  std::memcpy(out, reader->bytes.data() + reader->at, length);
  reader->at += length;
}

[[noreturn]] void onRowReaderError(png_structp png, png_const_charp message) {
  *static_cast<RowReader*>(png_get_error_ptr(png))->why = message;
  png_longjmp(png, 1);
}

void onRowReaderWarning(png_structp, png_const_charp) {}

enum class Rows { read, failed, notRowByRow };

// Only files whose rows come out of the library exactly as the one-call
// decoder gives them are read row by row: 8-bit RGB or RGBA, not interlaced,
// with no gamma but sRGB's (which that decoder would convert from) and no
// transparent colour (which it makes alpha). Anything else is decoded whole.
bool readsRowByRow(png_structp png, png_infop info) {
  // sRGB's gamma as a file states it: 1 / 2.2 in units of 1 / 100000.
  constexpr png_fixed_point kSrgbFileGamma = 45455;
  const int type = png_get_color_type(png, info);
  png_fixed_point gamma = kSrgbFileGamma;
  png_get_gAMA_fixed(png, info, &gamma);
  return png_get_bit_depth(png, info) == 8 &&
         png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
         (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA) &&
         gamma == kSrgbFileGamma && !png_get_valid(png, info, PNG_INFO_tRNS);
}

// `band` is the caller's, so it outlives a jump back here.
Rows readBands(png_structp png, png_infop info, std::size_t bandBytes, const ImageBandSink& sink,
               std::vector<std::uint8_t>& band, RowReader& reader) {
  if (setjmp(png_jmpbuf(png))) return Rows::failed;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  *reader.why = checkImageSize(width, height);
  if (!reader.why->empty()) return Rows::failed;
  if (!readsRowByRow(png, info)) return Rows::notRowByRow;
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const std::size_t rowBytes = std::size_t{width} * 4;
  const auto bandRows =
      static_cast<png_uint_32>(std::clamp<std::size_t>(bandBytes / rowBytes, 1, height));
  band.resize(bandRows * rowBytes);
  for (png_uint_32 first = 0; first < height; first += bandRows) {
    const png_uint_32 rows = std::min(bandRows, height - first);
    for (png_uint_32 row = 0; row < rows; ++row)
      png_read_row(png, band.data() + row * rowBytes, nullptr);
    sink({static_cast<int>(width), static_cast<int>(height), static_cast<int>(first),
          static_cast<int>(rows), band.data()});
  }
  // What follows the last row is not read, as the one-call decoder does not
  // read it: a damaged end chunk spoils no picture.
  return Rows::read;
}

}  // namespace

bool isPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature &&
         std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool readPngSize(std::span<const std::uint8_t> bytes, ImageSize& size, std::string& why) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    why = png.message;
    return false;
  }
  why = checkImageSize(png.width, png.height);
  // No finish_read follows a size query, so the reader that begin_read opened must be freed here.
  png_image_free(&png);
  size = {static_cast<int>(png.width), static_cast<int>(png.height)};
  return why.empty();
}

bool decodePng(std::span<const std::uint8_t> bytes, Image& image, std::string& why) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    why = png.message;
    return false;
  }
  why = checkImageSize(png.width, png.height);
  if (!why.empty()) {
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  // Four bytes a pixel without row padding, so 10 x 5 pixels take 200 bytes. `image` stays
  // untouched until the read has succeeded.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  // finish_read frees the reader whatever the outcome.
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    why = png.message;
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels = std::move(pixels);
  return true;
}

bool decodePngBands(std::span<const std::uint8_t> bytes, std::size_t bandBytes,
                    const ImageBandSink& sink, std::string& why) {
  RowReader reader{bytes, 0, &why};
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onRowReaderError, onRowReaderWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    why = "out of memory";
    return false;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  std::vector<std::uint8_t> band;
  const Rows rows = readBands(png, info, bandBytes, sink, band, reader);
  png_destroy_read_struct(&png, &info, nullptr);
  if (rows != Rows::notRowByRow) return rows == Rows::read;
  Image whole;
  if (!decodePng(bytes, whole, why)) return false;
  sink(wholeBand(whole));
  return true;
}

bool encodePng(int width, int height, std::span<const std::uint8_t> rgb,
               std::vector<std::uint8_t>& encoded, std::string& why) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB;
  png.flags = PNG_IMAGE_FLAG_FAST;
  // The sign tests come first because a negative side has already turned into a huge unsigned one
  // in `png`. At three bytes a pixel, 10 x 5 needs exactly 150 bytes.
  if (width <= 0 || height <= 0 || rgb.size() != PNG_IMAGE_SIZE(png)) {
    why = "the pixels do not match the size";
    return false;
  }
  // Room for the largest file these pixels can make, so the picture is
  // compressed once rather than first measured.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  encoded.resize(size);
  if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
    why = png.message;
    encoded.clear();
    return false;
  }
  // The write has set `size` to the bytes really used, so the spare room is cut off.
  encoded.resize(size);
  return true;
}

}  // namespace engine
