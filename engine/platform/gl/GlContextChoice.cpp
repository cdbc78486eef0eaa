#include "engine/platform/gl/GlContextChoice.h"

#include <cstdlib>
#include <string>

namespace engine::gl {

GlChoice glChoiceFromEnvironment() {
  GlChoice choice;
  const char* gles = std::getenv("TARMAQUEST_GLES");
  if (gles && std::string(gles) == "1") choice.api = GlApi::Es30;
  return choice;
}

const char* describe(GlApi api) {
  return api == GlApi::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace engine::gl
