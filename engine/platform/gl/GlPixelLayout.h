#pragma once
// The smallest lossless way to keep RGBA8 pictures on the GPU. A channel that
// is 255 in every pixel is read as one, and a channel equal to an earlier one
// in every pixel is read from that one (texture swizzles), so only the
// distinct channels are stored: the sky's faces, shades of one blue-grey, keep
// two bytes a texel instead of four. Only whole layouts the renderer samples
// the same are chosen (one or two stored channels, or all four as given).

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::gl {

struct PixelLayout {
  GLenum internalFormat = GL_RGBA8;  // GL_R8, GL_RG8 or GL_RGBA8
  GLenum format = GL_RGBA;           // GL_RED, GL_RG or GL_RGBA
  int stored = 4;                    // bytes a texel
  // Which RGBA channel each stored byte comes from.
  std::array<int, 4> source{0, 1, 2, 3};
  // What each of R, G, B, A reads: GL_RED, GL_GREEN ... or GL_ONE.
  std::array<GLint, 4> swizzle{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
};

// Gathers which channels are constant or repeat others over every picture
// added, so pictures that must share one format (a cube map's faces) get one
// layout.
class PixelLayoutScan {
 public:
  void add(const std::uint8_t* rgba, std::size_t pixels);
  PixelLayout layout() const;

 private:
  // Bit c: channel c is 255 everywhere; bit 4 + pair index: the pair is equal.
  std::uint32_t holds_ = ~0u;
};

// `rgba`'s pixels as `layout` stores them, into `out` (resized).
void packPixels(const PixelLayout& layout, const std::uint8_t* rgba, std::size_t pixels,
                std::vector<std::uint8_t>& out);

// Sets the bound texture's swizzle at `target` to read `layout`'s channels.
void applySwizzle(GLenum target, const PixelLayout& layout);

}  // namespace engine::gl
