#include "engine/platform/gl/GlReadBack.h"

#include <algorithm>
#include <cstring>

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
  if (bytes > 0) glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  pending_ = true;
}

std::vector<std::uint8_t> GlReadBack::take() {
  if (!pending_) return {};
  pending_ = false;
  std::vector<std::uint8_t> pixels(capacity_);
  if (pixels.empty()) return pixels;
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
  const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(capacity_),
                                        GL_MAP_READ_BIT);
  if (mapped) {
    std::memcpy(pixels.data(), mapped, capacity_);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  } else {
    logWarning("GlReadBack: the pixel buffer of a %d x %d capture cannot be read", width_, height_);
    pixels.clear();
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  // Captures are rare (a best run, a reward): the buffer's frame of memory
  // is not held between them.
  release();
  return pixels;
}

void GlReadBack::release() {
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  capacity_ = 0;
  pending_ = false;
}

}  // namespace engine::gl
