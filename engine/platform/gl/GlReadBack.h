#pragma once
// Reads a frame's pixels back without waiting for them: the read goes into a
// pixel buffer at the end of the frame and the pixels are taken from it at the
// start of the next, when the drawing (and so the read) is long done, so the
// frame that captures does not stall until the renderer has caught up.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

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
  // if they are not there yet); empty when none is pending or the buffer
  // cannot be read. The buffer goes with them.
  std::vector<std::uint8_t> take();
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
