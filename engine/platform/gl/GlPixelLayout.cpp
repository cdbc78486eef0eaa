/*
 * Finds which channels of RGBA pixels are redundant and drops them. A scan keeps one bit per
 * relation that has held for every pixel so far, layout() turns the surviving bits into a format,
 * byte sources and swizzle, packPixels writes the bytes, and applySwizzle makes sampling give back
 * the original four channels. Pictures sharing a layout must all be added before layout() is
 * called.
 */
#include "engine/platform/gl/GlPixelLayout.h"

namespace engine::gl {
namespace {

// The channel pairs (later, earlier) whose equality is tracked, bit 4 + index.
constexpr std::array<std::array<int, 2>, 6> kPairs{
    {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}}};

constexpr GLint kChannelNames[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};

// The pixel (10, 10, 30, 255) gives 0x18: bit 3 for alpha at 255, bit 4 for green equal to red.
std::uint32_t relationsOf(const std::uint8_t* pixel) {
  std::uint32_t held = 0;
  for (int c = 0; c < 4; ++c) held |= pixel[c] == 255 ? 1u << c : 0u;
  for (std::size_t i = 0; i < kPairs.size(); ++i)
    held |= pixel[kPairs[i][0]] == pixel[kPairs[i][1]] ? 1u << (4 + i) : 0u;
  return held;
}

// The earlier channel `channel` always equals, or -1.
int earlierTwin(std::uint32_t holds, int channel) {
  for (std::size_t i = 0; i < kPairs.size(); ++i)
    if (kPairs[i][0] == channel && (holds & (1u << (4 + i))) != 0) return kPairs[i][1];
  return -1;
}

}  // namespace

void PixelLayoutScan::add(const std::uint8_t* rgba, std::size_t pixels) {
  // Relations can only be lost, so the scan stops once none is left.
  for (std::size_t i = 0; i < pixels && holds_ != 0; ++i) holds_ &= relationsOf(rgba + 4 * i);
}

PixelLayout PixelLayoutScan::layout() const {
  PixelLayout compact;
  // Where each channel's value lives: a stored byte's index, or -1 for one.
  std::array<int, 4> storedAt{};
  int stored = 0;
  // With red equal to green, blue distinct and alpha 255, storedAt becomes {0, 0, 1, -1}, source
  // starts {0, 2} and the swizzle reads red, red, green, one.
  for (int c = 0; c < 4; ++c) {
    const int twin = earlierTwin(holds_, c);
    if ((holds_ & (1u << c)) != 0) {
      storedAt[c] = -1;
    } else if (twin >= 0 && storedAt[twin] >= 0) {
      storedAt[c] = storedAt[twin];
    } else {
      storedAt[c] = stored;
      compact.source[stored++] = c;
    }
  }
  // Three stored channels take four bytes a texel anyway.
  if (stored > 2 || stored == 0) return PixelLayout{};
  compact.stored = stored;
  compact.internalFormat = stored == 1 ? GL_R8 : GL_RG8;
  compact.format = stored == 1 ? GL_RED : GL_RG;
  for (int c = 0; c < 4; ++c)
    compact.swizzle[c] = storedAt[c] < 0 ? GL_ONE : kChannelNames[storedAt[c]];
  return compact;
}

void packPixels(const PixelLayout& layout, const std::uint8_t* rgba, std::size_t pixels,
                std::vector<std::uint8_t>& out) {
  const auto stored = static_cast<std::size_t>(layout.stored);
  out.resize(pixels * stored);
  for (std::size_t i = 0; i < pixels; ++i)
    for (std::size_t k = 0; k < stored; ++k)
      out[i * stored + k] = rgba[4 * i + static_cast<std::size_t>(layout.source[k])];
}

void applySwizzle(GLenum target, const PixelLayout& layout) {
  // Set one by one because OpenGL ES 3.0 has no combined RGBA swizzle parameter.
  glTexParameteri(target, GL_TEXTURE_SWIZZLE_R, layout.swizzle[0]);
  glTexParameteri(target, GL_TEXTURE_SWIZZLE_G, layout.swizzle[1]);
  glTexParameteri(target, GL_TEXTURE_SWIZZLE_B, layout.swizzle[2]);
  glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, layout.swizzle[3]);
}

}  // namespace engine::gl
