#pragma once
// A copy of a frame drawn so far, colour in a texture and depth beside it when
// asked, so a later frame can show it again by one copy instead of drawing it
// (and go on drawing depth-tested work over it): the renderer keeps the game cameras'
// picture of a world that stands still (a paused run, the result screen over a
// stopped one). Copies go framebuffer to framebuffer, so nothing is read back
// to the processor. The depth is stored as the window's is (24 bits and 8 of
// stencil), which a copy between the two needs.

#include <epoxy/gl.h>

namespace engine::gl {

class GlKeptPicture {
 public:
  GlKeptPicture() = default;
  ~GlKeptPicture() { release(); }
  GlKeptPicture(const GlKeptPicture&) = delete;
  GlKeptPicture& operator=(const GlKeptPicture&) = delete;

  // Copies the `width` x `height` colour of `framebuffer` (the one being
  // drawn), and its depth when `withDepth` (as much memory again).
  void keep(GLuint framebuffer, int width, int height, bool withDepth);
  // Copies the kept picture (and depth, if kept) into `framebuffer`; false
  // when none is kept at this size.
  bool show(GLuint framebuffer, int width, int height) const;
  // Lets the texture go (its memory with it); needs the context current.
  void release();
  bool holds() const { return kept_; }

 private:
  void copy(GLuint from, GLuint to) const;
  void make(int width, int height, bool withDepth);

  GLuint texture_ = 0;
  GLuint depth_ = 0;
  GLuint framebuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool kept_ = false;
};

}  // namespace engine::gl
