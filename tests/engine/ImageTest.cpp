#include "engine/resources/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <span>
#include <string>

#include "ResourceTestSupport.h"
#include "engine/base/Log.h"

namespace {

using ImageTest = testsupport::ScratchAssets;

TEST_F(ImageTest, PngDecodesToRgbaRowsFromTheTop) {
  // Every pixel differs, so a swapped axis, a flipped row order or a lost alpha shows.
  writePng("grid.png", 3, 2, [](int x, int y) {
    // Red carries the column, green the row and alpha both: the pixel at (2, 1) is 20, 101, 7,
    // 171.
    return engine::Color4B{static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(100 + y), 7,
                           static_cast<std::uint8_t>(50 + 60 * x + y)};
  });
  const auto image = engine::loadImage("grid.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  ASSERT_EQ(image->pixels.size(), 3u * 2u * 4u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 3 + x) * 4;
      EXPECT_EQ(image->pixels[i], 10 * x);
      EXPECT_EQ(image->pixels[i + 1], 100 + y);
      EXPECT_EQ(image->pixels[i + 2], 7);
      EXPECT_EQ(image->pixels[i + 3], 50 + 60 * x + y);
    }
}

TEST_F(ImageTest, JpegDecodesOpaqueWhateverItsName) {
  writeJpeg("photo.png", 16, 8, {200, 40, 90, 255});  // the content decides, not the extension
  const auto image = engine::loadImage("photo.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  // The pixel at (8, 4), in the middle of the picture: (4 * 16 + 8) * 4 = 288. Its colours get a
  // tolerance because JPEG is lossy, but alpha must be exact, as the format stores none.
  const std::size_t centre = (4 * 16 + 8) * 4;
  EXPECT_NEAR(image->pixels[centre], 200, 6);
  EXPECT_NEAR(image->pixels[centre + 1], 40, 6);
  EXPECT_NEAR(image->pixels[centre + 2], 90, 6);
  EXPECT_EQ(image->pixels[centre + 3], 255);
}

// A JPEG shrunk comes at the size its header was read to have at that
// shrink (sides rounded up), in its colour; a PNG is never shrunk; a shrink
// the transform cannot make is refused, with a log line.
TEST_F(ImageTest, AJpegDecodesShrunkToTheSizeReadForIt) {
  writeJpeg("photo.jpg", 17, 9, {200, 40, 90, 255});
  writePng("plain.png", 17, 9, [](int, int) { return engine::Color4B{1, 2, 3, 255}; });
  const std::string jpeg = readFile("photo.jpg"), png = readFile("plain.png");
  const auto bytesOf = [](const std::string& file) {
    return std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  };
  struct Case {
    const std::string* file;
    int shrink;
    int width, height;  // 0 x 0: refused
  };
  const Case cases[] = {{&jpeg, 1, 17, 9}, {&jpeg, 2, 9, 5}, {&jpeg, 4, 5, 3},
                        {&jpeg, 8, 3, 2},  {&png, 2, 17, 9}, {&jpeg, 3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shrink) + (c.file == &png ? " png" : " jpeg"));
    engine::LogCapture capture;
    const auto size = engine::readImageSize(bytesOf(*c.file), "shot", c.shrink);
    const auto image = engine::decodeImage(bytesOf(*c.file), "shot", c.shrink);
    if (c.width == 0) {
      EXPECT_FALSE(size || image);
      EXPECT_TRUE(capture.contains("cannot be shrunk 3 times"));
      continue;
    }
    ASSERT_TRUE(size && image);
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
    if (c.file == &jpeg) EXPECT_NEAR(image->pixels[0], 200, 8);
  }
}

TEST_F(ImageTest, BrokenFilesFailWithALogLine) {
  writePng("good.png", 4, 4, [](int, int) { return engine::Color4B{1, 2, 3, 4}; });
  const std::string good = readFile("good.png");
  struct Case {
    const char* name;
    std::string bytes;  // not written when the case is a missing file
    bool write;
  };
  // The signature-only case keeps the eight bytes that open every PNG. The bad JPEG has proper
  // opening markers followed by filler, so looking at the first bytes is not enough to refuse it.
  const Case cases[] = {
      {"missing.png", "", false},
      {"empty.png", "", true},
      {"text.png", "this is not a picture at all", true},
      {"half.png", good.substr(0, good.size() / 2), true},
      {"signature-only.png", good.substr(0, 8), true},
      {"bad-jpeg.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(64, '\x01'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.write) writeFile(c.name, c.bytes);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::loadImage(c.name).has_value());
    EXPECT_TRUE(capture.contains(c.name));
  }
}

// The CRC-32 that PNG chunks use, worked out bit by bit with the lowest bit first.
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // The cast keeps a negative char from being sign-extended into the upper bits.
    crc ^= static_cast<std::uint8_t>(c);
    // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is applied
    // only when that bit was set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Highest byte first, as both formats store their sizes: 1000 in four bytes becomes 00 00 03 E8.
std::string bigEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

// The PNG with its header's size replaced (and the header's checksum made right).
std::string withPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
  // The chunk type is followed by 13 bytes of data, which begin with width and height, and then by
  // the checksum at 4 + 13 = 17. The checksum covers type and data, so it is computed after the
  // size is replaced; otherwise the file could be refused for a bad checksum instead of its size.
  const std::size_t type = png.find("IHDR");
  png.replace(type + 4, 8, bigEndian(width, 4) + bigEndian(height, 4));
  png.replace(type + 17, 4, bigEndian(crc32(png.substr(type, 17)), 4));
  return png;
}

// The JPEG with its frame header's size replaced.
std::string withJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
  // Two length bytes and one precision byte follow the two-byte marker, which puts the size at
  // offset 5. JPEG stores the height before the width.
  const std::size_t frame = jpeg.find("\xFF\xC0");
  jpeg.replace(frame + 5, 4, bigEndian(height, 2) + bigEndian(width, 2));
  return jpeg;
}

TEST_F(ImageTest, OnlySignedPngAndJpegOfBoundedSizeAreDecoded) {
  writePng("small.png", 4, 4, [](int, int) { return engine::Color4B{9, 9, 9, 255}; });
  writeJpeg("small.jpg", 16, 16, {9, 9, 9, 255});
  const std::string png = readFile("small.png");
  const std::string jpeg = readFile("small.jpg");
  // An uncompressed true-colour TGA header of 16384 x 16384 and nothing else.
  std::string tga(18, '\0');
  tga[2] = 2;
  // These are the high bytes of the little-endian width and height: 0x40 * 256 = 16384.
  tga[13] = tga[15] = 0x40;
  tga[16] = 32;
  struct Case {
    const char* name;
    std::string bytes;
    const char* logFragment;
  };
  // The limit is on the product of the sides: 100000 x 1000 is 100 million pixels although one
  // side is short. A width of zero passes that limit and fails in the decoder.
  const Case cases[] = {
      {"sky_face.png", tga, "is not a PNG or JPEG picture"},
      {"bmp.png", "BM" + std::string(60, '\0'), "is not a PNG or JPEG picture"},
      {"wide.png", withPngSize(png, 16384, 16384), "more than 64 M pixels"},
      {"long.png", withPngSize(png, 100000, 1000), "more than 64 M pixels"},
      {"wide.jpg", withJpegSize(jpeg, 16000, 16000), "more than 64 M pixels"},
      {"empty.jpg", withJpegSize(jpeg, 0, 16), "cannot decode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.name, c.bytes);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::loadImage(c.name).has_value());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find(c.name), std::string::npos) << capture.lines()[0];
    EXPECT_NE(capture.lines()[0].find(c.logFragment), std::string::npos) << capture.lines()[0];
  }
}

TEST_F(ImageTest, DamagedJpegDataIsRefusedNotShownGrey) {
  writeJpeg("photo.jpg", 64, 64, {200, 40, 90, 255});
  std::string jpeg = readFile("photo.jpg");
  // The start of the file is kept, so the header can still be read and the loss shows only while
  // decoding.
  const std::string cut = jpeg.substr(0, jpeg.size() * 2 / 3);  // scan data ends early
  writeFile("cut.jpg", cut);
  engine::LogCapture capture;
  EXPECT_FALSE(engine::loadImage("cut.jpg").has_value());
  EXPECT_TRUE(capture.contains("cut.jpg"));
}

// Bands of a picture put back together, with what each band said of itself.
struct Banded {
  engine::Image image;
  std::vector<engine::ImageBand> bands;  // rgba left null: valid only in the sink
  bool ok = false;
};

Banded decodeInBands(const std::string& bytes, std::size_t bandBytes) {
  Banded out;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  out.ok = engine::decodeImageBands(
      {data, bytes.size()}, "banded.png", bandBytes, [&out](const engine::ImageBand& band) {
        out.image.width = band.width;
        out.image.height = band.height;
        out.image.pixels.insert(out.image.pixels.end(), band.rgba,
                                band.rgba + std::size_t{4} * band.width * band.rows);
        out.bands.push_back(band);
        out.bands.back().rgba = nullptr;
      });
  return out;
}

void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

// `rgba` as a PNG of `channels` channels (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA).
std::string stbPng(const std::vector<std::uint8_t>& rgba, int width, int height, int channels) {
  std::vector<std::uint8_t> packed;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    if (channels <= 2) packed.push_back(rgba[i]);
    if (channels >= 3) packed.insert(packed.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    if (channels == 2 || channels == 4) packed.push_back(rgba[i + 3]);
  }
  std::string bytes;
  stbi_write_png_to_func(appendBytes, &bytes, width, height, channels, packed.data(),
                         width * channels);
  return bytes;
}

// `rgba` through libpng's one-call writer in `format` with `colormap` (or none).
std::string libpngPng(const void* pixels, int width, int height, png_uint_32 format,
                      const std::vector<std::uint8_t>& colormap = {}) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = format;
  png.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
  const void* map = colormap.empty() ? nullptr : colormap.data();
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, map);
  std::string bytes(size, '\0');
  png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, map);
  bytes.resize(size);
  return bytes;
}

// 16 bits a channel, linear (the file says so with its gamma).
std::string linearPng(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint16_t> wide;
  for (const std::uint8_t value : rgba) wide.push_back(static_cast<std::uint16_t>(value * 257));
  return libpngPng(wide.data(), width, height, PNG_FORMAT_LINEAR_RGB_ALPHA);
}

// Indices into a colour map of the distinct pixels (the picture has fewer than 256).
std::string colourMapPng(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint8_t> colormap;
  std::vector<std::uint8_t> indices;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    std::size_t entry = 0;
    while (entry * 4 < colormap.size() && std::memcmp(&colormap[entry * 4], &rgba[i], 4) != 0)
      ++entry;
    if (entry * 4 == colormap.size()) colormap.insert(colormap.end(), &rgba[i], &rgba[i] + 4);
    indices.push_back(static_cast<std::uint8_t>(entry));
  }
  return libpngPng(indices.data(), width, height, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP,
                   colormap);
}

void writeToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

struct FullApiOptions {
  bool interlaced = false;
  double gamma = 0;                 // none when 0
  bool rgbWithTransparent = false;  // RGB, its first pixel's colour transparent
};

// Written row by row through libpng with `options`.
std::string fullApiPng(const std::vector<std::uint8_t>& rgba, int width, int height,
                       FullApiOptions options) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string bytes;
  png_set_write_fn(png, &bytes, writeToString, nullptr);
  const bool rgb = options.rgbWithTransparent;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
               options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (options.gamma > 0) png_set_gAMA(png, info, options.gamma);
  std::vector<std::uint8_t> packed;
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    packed.insert(packed.end(), &rgba[i], &rgba[i] + (rgb ? 3 : 4));
  if (rgb) {
    png_color_16 transparent{};
    transparent.red = rgba[0];
    transparent.green = rgba[1];
    transparent.blue = rgba[2];
    png_set_tRNS(png, info, nullptr, 0, &transparent);
  }
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y)
    rows.push_back(packed.data() + std::size_t{rgb ? 3u : 4u} * width * y);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// Bands carry exactly what the one-call decoder makes of every kind of PNG,
// in order and within their size; the kinds read row by row come in as many
// bands as asked for, the others (interlaced, 16-bit, grey, a colour map, a
// gamma the decoder converts from, a transparent colour) whole.
TEST_F(ImageTest, BandsPutTogetherAreThePictureWhateverTheKindOfPng) {
  constexpr int kWidth = 13;
  constexpr int kHeight = 7;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      rgba.insert(rgba.end(),
                  {static_cast<std::uint8_t>(19 * x), static_cast<std::uint8_t>(37 * y),
                   static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - 9 * x)});
  struct Kind {
    const char* name;
    std::string bytes;
    bool rowByRow;
  };
  const Kind kinds[] = {
      {"rgba", stbPng(rgba, kWidth, kHeight, 4), true},
      {"rgb", stbPng(rgba, kWidth, kHeight, 3), true},
      {"grey and alpha", stbPng(rgba, kWidth, kHeight, 2), false},
      {"grey", stbPng(rgba, kWidth, kHeight, 1), false},
      {"rgba marked sRGB", libpngPng(rgba.data(), kWidth, kHeight, PNG_FORMAT_RGBA), true},
      {"rgba with sRGB's gamma", fullApiPng(rgba, kWidth, kHeight, {.gamma = 1 / 2.2}), true},
      {"rgba with a gamma of its own", fullApiPng(rgba, kWidth, kHeight, {.gamma = 1.0}), false},
      {"rgb with a transparent colour",
       fullApiPng(rgba, kWidth, kHeight, {.rgbWithTransparent = true}), false},
      {"interlaced", fullApiPng(rgba, kWidth, kHeight, {.interlaced = true}), false},
      {"16-bit linear", linearPng(rgba, kWidth, kHeight), false},
      {"colour map", colourMapPng(rgba, kWidth, kHeight), false},
  };
  const std::size_t rowBytes = 4 * kWidth;
  for (const Kind& kind : kinds) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(kind.bytes.data());
    const std::optional<engine::Image> whole =
        engine::decodeImage({data, kind.bytes.size()}, kind.name);
    ASSERT_TRUE(whole) << kind.name;
    for (const std::size_t bandBytes : {std::size_t{1}, 3 * rowBytes, 100 * rowBytes}) {
      SCOPED_TRACE(std::string(kind.name) + ", bands of " + std::to_string(bandBytes));
      const Banded banded = decodeInBands(kind.bytes, bandBytes);
      ASSERT_TRUE(banded.ok);
      EXPECT_EQ(banded.image.width, whole->width);
      EXPECT_EQ(banded.image.height, whole->height);
      EXPECT_EQ(banded.image.pixels, whole->pixels);
      int next = 0;
      for (const engine::ImageBand& band : banded.bands) {
        EXPECT_EQ(band.firstRow, next);
        EXPECT_GT(band.rows, 0);
        if (kind.rowByRow) {
          EXPECT_LE(band.rows, std::max<std::size_t>(1, bandBytes / rowBytes));
        }
        next += band.rows;
      }
      EXPECT_EQ(next, kHeight);
      const std::size_t expected =
          kind.rowByRow ? (kHeight + std::max<std::size_t>(1, bandBytes / rowBytes) - 1) /
                              std::max<std::size_t>(1, bandBytes / rowBytes)
                        : 1;
      EXPECT_EQ(banded.bands.size(), expected);
    }
  }
}

// A file cut short fails with a log line after the rows before the cut; one
// whose header is refused fails before any band; one damaged only after its
// last row decodes as the one-call decoder decodes it.
TEST_F(ImageTest, BandsOfABrokenPngEndInAFailureNamingTheFile) {
  std::vector<std::uint8_t> rgba;
  // Noise, so the compressed rows are long and the cut falls among them.
  std::uint32_t state = 12345;
  for (int i = 0; i < 64 * 64 * 4; ++i) {
    state = state * 1664525u + 1013904223u;
    rgba.push_back(static_cast<std::uint8_t>(state >> 24));
  }
  const std::string png = stbPng(rgba, 64, 64, 4);
  engine::LogCapture capture;
  const Banded cut = decodeInBands(png.substr(0, png.size() / 2), 4 * 64);
  EXPECT_FALSE(cut.ok);
  EXPECT_FALSE(cut.bands.empty());
  EXPECT_LT(cut.bands.size(), 64u);
  EXPECT_TRUE(capture.contains("banded.png"));

  const Banded huge = decodeInBands(withPngSize(png, 100000, 1000), 4 * 64);
  EXPECT_FALSE(huge.ok);
  EXPECT_TRUE(huge.bands.empty());

  // Damage after the last row (the end chunk's checksum) spoils no picture,
  // whole or in bands.
  std::string damagedEnd = png;
  damagedEnd.back() = static_cast<char>(damagedEnd.back() ^ 0x55);
  const auto* data = reinterpret_cast<const std::uint8_t*>(damagedEnd.data());
  const std::optional<engine::Image> whole = engine::decodeImage({data, damagedEnd.size()}, "end");
  ASSERT_TRUE(whole);
  const Banded banded = decodeInBands(damagedEnd, 4 * 64);
  EXPECT_TRUE(banded.ok);
  EXPECT_EQ(banded.image.pixels, whole->pixels);
}

}  // namespace
