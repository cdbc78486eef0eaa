/*
 * Moves a frame's pixels through a pixel pack buffer in two steps: start() queues the read, and
 * take() maps the buffer and hands it over. A lent buffer is no longer tracked here, so release()
 * does not free it and giveBack() must.
 */
#include "engine/platform/gl/GlReadBack.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::gl {

void GlReadBack::start(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t bytes =
      static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  if (buffer_ == 0) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
  if (bytes != capacity_) {
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
    capacity_ = bytes;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // With a pack buffer bound, the null pointer is an offset of 0 into it, not a client address.
  if (bytes > 0) glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  pending_ = true;
}

GlReadBack::Lent GlReadBack::take() {
  if (!pending_) return {};
  Lent lent{buffer_, {}};
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
  const void* mapped = capacity_ == 0
                           ? nullptr
                           : glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0,
                                              static_cast<GLsizeiptr>(capacity_), GL_MAP_READ_BIT);
  // The mapping outlasts the binding; only unmapping or deleting the buffer ends it.
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  if (mapped)
    lent.rgba = {static_cast<const std::uint8_t*>(mapped), capacity_};
  else if (capacity_ > 0)
    logWarning("GlReadBack: the pixel buffer of a %d x %d capture cannot be read", width_, height_);
  // Captures are rare (a best run, a reward): the buffer is not kept for the
  // next one.
  buffer_ = 0;
  // Zero makes the next start() allocate storage for its newly generated buffer.
  capacity_ = 0;
  pending_ = false;
  return lent;
}

void GlReadBack::giveBack(const Lent& lent) {
  if (lent.buffer == 0) return;
  // Empty pixels mean nothing was mapped, as after a zero-sized or failed read, but the buffer
  // still has to be deleted.
  if (!lent.rgba.empty()) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, lent.buffer);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  glDeleteBuffers(1, &lent.buffer);
}

void GlReadBack::release() {
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  capacity_ = 0;
  pending_ = false;
}

}  // namespace engine::gl
