#pragma once
// A linked shader program. Sources are written once for both OpenGL 3.3 core and
// OpenGL ES 3.0; the version line (and the ES fragment stage's precision line)
// is prepended to match the context that is current.

#include <epoxy/gl.h>

#include <string_view>

namespace engine::gl {

// What goes before every source of `stage`: the version line, and for an
// OpenGL ES fragment stage the default float precision (mediump: colours of 8
// bits a channel). An ES vertex stage keeps its own default, highp: positions
// and texture coordinates at mediump's ten bits move edges by texels.
const char* glslVersionHeader(bool openGlEs, GLenum stage);

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  // Compiles and links; false (with the driver's log) when either stage fails.
  bool build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

  GLuint id() const { return id_; }
  bool valid() const { return id_ != 0; }
  // -1 when the uniform is absent or optimised away.
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace engine::gl
