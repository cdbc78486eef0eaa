#pragma once
// Which kind of OpenGL context a window asks for. A phone has OpenGL ES 3.0;
// the desktop asks for 3.3 core unless told otherwise, and can ask for ES
// through EGL to draw exactly what a phone's context is given.

namespace engine::sdl {

enum class GlApi { Core33, Es30 };

// The kind every window of this process (and of the processes it starts)
// asks for unless its command line says otherwise: ES with TARMAQUEST_GLES=1.
// The test suite runs its GL tests a second time so.
GlApi glApiFromEnvironment();

// "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
const char* describe(GlApi api);

}  // namespace engine::sdl
