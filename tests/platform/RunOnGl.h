#pragma once
// A desktop run drawn by the OpenGL renderer, as the game's entry starts one.

#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/DesktopRunner.h"

namespace engine::testing {

inline int runOnGl(Application& application, const sdl::RunOptions& options) {
  return sdl::runApplication(application, options, gl::GlRenderer::maker(options.blocks));
}

}  // namespace engine::testing
