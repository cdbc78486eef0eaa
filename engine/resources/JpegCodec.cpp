#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
//
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "engine/resources/ImageCodecs.h"

namespace engine {
namespace {

// A progressive file may hold any number of scans, each a pass over the whole
// picture; real encoders write about ten.
constexpr int kMaxScans = 500;
// The decoder's own working memory (coefficient buffers of progressive files).
constexpr long kMaxDecoderMemory = 512L << 20;

// The library reports errors by calling error_exit, which must not return: it
// jumps back to decode(). Nothing with a destructor lives between the two.
struct Reader {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

Reader& readerOf(j_common_ptr info) {
  return *static_cast<Reader*>(info->client_data);
}

[[noreturn]] void onError(j_common_ptr info) {
  Reader& reader = readerOf(info);
  (*info->err->format_message)(info, reader.message);
  std::longjmp(reader.jump, 1);
}

// Level -1 is a warning about damaged data (a truncated file, a bad Huffman
// code): such a file is refused rather than shown half grey.
void onMessage(j_common_ptr info, int level) {
  if (level < 0) onError(info);
}

void onProgress(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= kMaxScans) return;
  std::snprintf(readerOf(info).message, JMSG_LENGTH_MAX, "it has more than %d scans", kMaxScans);
  std::longjmp(readerOf(info).jump, 1);
}

// True (with the reason in `reader`) when the header's size is refused.
bool sizeRefused(Reader& reader) {
  const std::string why = checkImageSize(reader.info.image_width, reader.info.image_height);
  std::snprintf(reader.message, JMSG_LENGTH_MAX, "%s", why.c_str());
  return !why.empty();
}

// Null on success, else the reason (kept in `reader`). With `headerOnly`, only
// the size is filled in.
const char* decode(Reader& reader, std::span<const std::uint8_t> bytes, Image& image, int shrink,
                   bool headerOnly) {
  if (setjmp(reader.jump)) return reader.message;
  jpeg_mem_src(&reader.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&reader.info, TRUE);
  if (sizeRefused(reader)) return reader.message;
  reader.info.scale_num = 1;
  reader.info.scale_denom = static_cast<unsigned int>(shrink);
  reader.info.out_color_space = JCS_EXT_RGBA;
  if (headerOnly) {
    jpeg_calc_output_dimensions(&reader.info);
    image.width = static_cast<int>(reader.info.output_width);
    image.height = static_cast<int>(reader.info.output_height);
    return nullptr;
  }
  jpeg_start_decompress(&reader.info);
  const std::size_t rowBytes = static_cast<std::size_t>(reader.info.output_width) * 4;
  image.width = static_cast<int>(reader.info.output_width);
  image.height = static_cast<int>(reader.info.output_height);
  image.pixels.resize(rowBytes * reader.info.output_height);
  while (reader.info.output_scanline < reader.info.output_height) {
    JSAMPROW row = image.pixels.data() + rowBytes * reader.info.output_scanline;
    jpeg_read_scanlines(&reader.info, &row, 1);
  }
  jpeg_finish_decompress(&reader.info);
  return nullptr;
}

}  // namespace

bool isJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

namespace {

bool readJpeg(std::span<const std::uint8_t> bytes, Image& image, std::string& why, int shrink,
              bool headerOnly) {
  if (shrink != 1 && shrink != 2 && shrink != 4 && shrink != 8) {
    why = "it cannot be shrunk " + std::to_string(shrink) + " times";
    return false;
  }
  Reader reader;
  std::memset(&reader, 0, sizeof reader);
  reader.info.err = jpeg_std_error(&reader.errors);
  reader.errors.error_exit = onError;
  reader.errors.emit_message = onMessage;
  reader.info.client_data = &reader;
  jpeg_create_decompress(&reader.info);
  reader.info.mem->max_memory_to_use = kMaxDecoderMemory;
  reader.progress.progress_monitor = onProgress;
  reader.info.progress = &reader.progress;
  const char* failure = decode(reader, bytes, image, shrink, headerOnly);
  jpeg_destroy_decompress(&reader.info);
  if (!failure) return true;
  why = failure;
  image = Image{};
  return false;
}

}  // namespace

bool decodeJpeg(std::span<const std::uint8_t> bytes, Image& image, std::string& why, int shrink) {
  return readJpeg(bytes, image, why, shrink, false);
}

bool readJpegSize(std::span<const std::uint8_t> bytes, ImageSize& size, std::string& why,
                  int shrink) {
  Image header;
  if (!readJpeg(bytes, header, why, shrink, true)) return false;
  size = {header.width, header.height};
  return true;
}

namespace {

// As the reader: the library's errors jump back to compress(), and nothing
// with a destructor lives between the two.
struct Writer {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onWriteError(j_common_ptr info) {
  Writer& writer = *static_cast<Writer*>(info->client_data);
  (*info->err->format_message)(info, writer.message);
  std::longjmp(writer.jump, 1);
}

// Null on success, else the reason (kept in `writer`). The library's buffer
// is handed back in `out` for the caller to free either way.
const char* compress(Writer& writer, int width, int height, const JpegRows& rows, int quality,
                     unsigned char*& out, unsigned long& size) {
  if (setjmp(writer.jump)) return writer.message;
  jpeg_mem_dest(&writer.info, &out, &size);
  writer.info.image_width = static_cast<JDIMENSION>(width);
  writer.info.image_height = static_cast<JDIMENSION>(height);
  writer.info.input_components = 4;
  writer.info.in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(&writer.info);
  jpeg_set_quality(&writer.info, quality, TRUE);
  writer.info.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&writer.info, TRUE);
  while (writer.info.next_scanline < writer.info.image_height) {
    const int y = static_cast<int>(writer.info.next_scanline);
    JSAMPROW row = const_cast<JSAMPROW>(rows.row(y));
    jpeg_write_scanlines(&writer.info, &row, 1);
  }
  jpeg_finish_compress(&writer.info);
  return nullptr;
}

}  // namespace

bool encodeJpeg(int width, int height, const JpegRows& rows, int quality,
                std::vector<std::uint8_t>& encoded, std::string& why) {
  if (width <= 0 || height <= 0 || !rows.row) {
    why = "no pixels";
    return false;
  }
  Writer writer;
  std::memset(&writer, 0, sizeof writer);
  writer.info.err = jpeg_std_error(&writer.errors);
  writer.errors.error_exit = onWriteError;
  writer.info.client_data = &writer;
  jpeg_create_compress(&writer.info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const char* failure = compress(writer, width, height, rows, quality, out, size);
  jpeg_destroy_compress(&writer.info);
  if (!failure) encoded.assign(out, out + size);
  std::free(out);
  if (!failure) return true;
  why = failure;
  return false;
}

}  // namespace engine
