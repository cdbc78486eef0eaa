#pragma once
// Which kind of OpenGL context a window asks for, and what the renderer draws
// pictures from in it. A phone has OpenGL ES 3.0; the desktop asks for 3.3
// core unless told otherwise, and can ask for ES through EGL to draw exactly
// what a phone's context is given.

#include <optional>
#include <string_view>

namespace engine::gl {

enum class GlApi { Core33, Es30 };

struct GlChoice {
  GlApi api = GlApi::Core33;
};

// The choice every window of this process (and of the processes it starts)
// makes unless its command line says otherwise: TARMAQUEST_GLES=1 asks for
// OpenGL ES. The test suite runs its GL tests a second time so.
GlChoice glChoiceFromEnvironment();

// "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
const char* describe(GlApi api);

}  // namespace engine::gl
