/*
 * Picks OpenGL ES 3.0 only when the variable is exactly "1"; unset or any other text gives 3.3
 * core.
 */
#include "engine/platform/sdl/ContextChoice.h"

#include <cstdlib>
#include <string_view>

namespace engine::sdl {

GlApi glApiFromEnvironment() {
  const char* gles = std::getenv("TARMAQUEST_GLES");
  return gles && std::string_view(gles) == "1" ? GlApi::Es30 : GlApi::Core33;
}

const char* describe(GlApi api) {
  return api == GlApi::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace engine::sdl
