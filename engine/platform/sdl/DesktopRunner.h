#pragma once
// Runs an application on the desktop: SDL2 window and OpenGL context, input
// as touches, focus as background and foreground, frames paced at the
// director's interval, drawn by the renderer the caller's maker makes in the
// window's context. Headless, it draws into an offscreen window on a virtual
// clock: a fixed number of frames, capturing the last one, or a script's
// steps.

#include "engine/app/Application.h"
#include "engine/platform/sdl/RunOptions.h"
#include "engine/render/Renderer.h"

namespace engine::sdl {

// The exit code of a window asked for larger than the screen: the same as
// for wrong arguments. It is said before anything else happens.
inline constexpr int kExitWindowDoesNotFit = kExitBadArguments;

// The process's exit code (kExitOk ... in RunOptions.h): 0 when the run (and
// the screenshot, if asked for) succeeded.
// `makeRenderer` is called once, when the first view opens the window (the
// game hands in gl::GlRenderer::maker(options.blocks)); a run it makes no
// renderer for ends at launch.
int runApplication(Application& application, const RunOptions& options,
                   const RendererMaker& makeRenderer);

// Asks the run in progress to end as if its window were closed, from any
// thread (the host's exit on an interrupt): it ends after the frame being
// drawn, with its files written. The process is ending: a run started later
// ends at once too.
void requestStop();

// Seconds of the run from its launch, on the clock it runs by: exactly frame
// x interval headless (launch and the first frame read 0), real seconds in a
// window; 0 outside a run.
double runSeconds();

}  // namespace engine::sdl
