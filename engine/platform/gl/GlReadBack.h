#pragma once
// Reads a frame's pixels back without waiting for them: the read goes into a
// pixel buffer at the end of the frame and the pixels are taken from it at the
// start of the next, when the drawing (and so the read) is long done, so the
// frame that captures does not stall until the renderer has caught up. The
// pixels are lent where they lie, in the mapped buffer: a copy beside it
// would hold the frame twice while it is encoded.

#include <epoxy/gl.h>

#include <cstdint>
#include <span>

namespace engine::gl {

class GlReadBack {
 public:
  GlReadBack() = default;
  ~GlReadBack() { release(); }
  GlReadBack(const GlReadBack&) = delete;
  GlReadBack& operator=(const GlReadBack&) = delete;

  // Starts reading the bound framebuffer's `width` x `height` RGBA8 pixels.
  void start(int width, int height);
  bool pending() const { return pending_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels of the read started last, bottom row first (waiting for them
  // if they are not there yet), in `buffer`, mapped; `rgba` is empty when
  // none is pending or the buffer cannot be read. The buffer goes with them:
  // the taker gives it back to giveBack once nothing reads the pixels.
  struct Lent {
    GLuint buffer = 0;
    std::span<const std::uint8_t> rgba;
  };
  Lent take();
  // Unmaps and deletes a buffer take() lent. Needs the context current.
  static void giveBack(const Lent& lent);
  // Needs the context current.
  void release();

 private:
  GLuint buffer_ = 0;
  std::size_t capacity_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool pending_ = false;
};

}  // namespace engine::gl
