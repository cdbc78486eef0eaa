#pragma once
// An offscreen OpenGL window with the engine's renderer in it, where models are
// photographed one at a time the way the game lights them.

#include <memory>

#include "ChaseShot.h"
#include "common/Image.h"
#include "engine/model/ModelData.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/resources/Texture2D.h"

namespace contactsheet {

class Studio {
 public:
  // Pictures of width x height; rendered at `supersample` times that and
  // shrunk, for smooth edges. Empty (with a log line) without a GL context.
  static std::unique_ptr<Studio> open(int width, int height, int supersample);

  // The model on the background colour, lit by the game's ambient and
  // directional light; `texture` may be null (drawn white).
  assetgen::Image shoot(const engine::ModelData& model, engine::Texture2D* texture,
                        const ShotLens& lens, engine::Color4B background);

 private:
  Studio() = default;
  assetgen::Image readBack() const;

  std::unique_ptr<engine::sdl::SdlVideo> video_;
  std::unique_ptr<engine::sdl::SdlWindow> window_;
  std::unique_ptr<engine::gl::GlRenderer> renderer_;
  engine::RenderPass pass_;
  int width_ = 0, height_ = 0, supersample_ = 1;
};

}  // namespace contactsheet
