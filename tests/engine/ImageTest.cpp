/*
 * Writes PNG and JPEG files, whole and damaged, into a scratch folder and checks what loadImage
 * makes of them: RGBA bytes with the top row first, or no image and a log line naming the file.
 * Oversized pictures are made by patching the header of a small real one, so the tests need no
 * huge files.
 */
#include "engine/resources/Image.h"

#include <gtest/gtest.h>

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

}  // namespace
