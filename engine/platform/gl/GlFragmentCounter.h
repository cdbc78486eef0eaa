#pragma once
// Counts fragments between begin() and end(): those rasterised (every one the
// fragment stage was started for, hidden or not) or those that passed the
// depth test (with early depth testing, the ones actually shaded). Mesa's
// software renderer spends its threads on the second. Desktop OpenGL only;
// rasterised counts need pipeline statistics queries (OpenGL 4.6 or the ARB
// extension). Without them available() is false.

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>

namespace engine::gl {

class GlFragmentCounter {
 public:
  enum class Kind { Rasterised, PassedDepth };

  explicit GlFragmentCounter(Kind kind);  // needs the context current
  ~GlFragmentCounter();
  GlFragmentCounter(const GlFragmentCounter&) = delete;
  GlFragmentCounter& operator=(const GlFragmentCounter&) = delete;

  bool available() const { return query_ != 0; }
  void begin();
  // Waits for the GPU to finish what was counted. Empty when not available.
  std::optional<std::uint64_t> end();

 private:
  GLenum target_;
  GLuint query_ = 0;
};

}  // namespace engine::gl
