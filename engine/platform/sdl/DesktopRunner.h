#pragma once
// Runs an application on the desktop: SDL2 window and OpenGL context, the
// renderer, input as touches, focus as background and foreground, frames paced
// at the director's interval. Headless, it draws a fixed number of frames into
// an offscreen window on a virtual clock and captures the last one.

#include "engine/app/Application.h"
#include "engine/platform/sdl/RunOptions.h"

namespace engine::sdl {

// The process's exit code: 0 when the run (and the screenshot, if asked for)
// succeeded.
int runApplication(Application& application, const RunOptions& options);

}  // namespace engine::sdl
