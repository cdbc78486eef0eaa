#include "engine/platform/gl/GlKeptPicture.h"

namespace engine::gl {

void GlKeptPicture::keep(GLuint framebuffer, int width, int height, bool withDepth) {
  if (width <= 0 || height <= 0) return;
  if (texture_ == 0 || width != width_ || height != height_ || withDepth != (depth_ != 0)) {
    release();
    make(width, height, withDepth);
  }
  copy(framebuffer, framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  kept_ = true;
}

void GlKeptPicture::make(int width, int height, bool withDepth) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Stored as a window's colour usually is (blue first): the software driver
  // then copies the picture back as memory, not by drawing it.
  if (epoxy_is_desktop_gl()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  width_ = width;
  height_ = height;
}

bool GlKeptPicture::show(GLuint framebuffer, int width, int height) const {
  if (!kept_ || width != width_ || height != height_) return false;
  copy(framebuffer_, framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return true;
}

void GlKeptPicture::release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  framebuffer_ = depth_ = texture_ = 0;
  width_ = height_ = 0;
  kept_ = false;
}

void GlKeptPicture::copy(GLuint from, GLuint to) const {
  // A blit honours the scissor; the whole picture goes.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // Depth goes with its stencil: the whole of the buffer's format is a copy
  // of memory, part of it a draw.
  const GLbitfield what =
      GL_COLOR_BUFFER_BIT | (depth_ != 0 ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, what, GL_NEAREST);
}

}  // namespace engine::gl
