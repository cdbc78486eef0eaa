/*
 * Renders one model at a time in the window's framebuffer and hands back the picture at the
 * requested size. Opening creates the video system, the window and the renderer in that order and
 * gives up at the first that fails, so a caller that gets a Studio can shoot straight away. A shot
 * takes its camera from chaseShot, records a single mesh into the pass that all shots share, draws
 * it as one frame, reads the pixels back and shrinks them by the supersample factor.
 */
#include "Studio.h"

#include <algorithm>
#include <vector>

#include "common/ImageOps.h"
#include "engine/base/Log.h"

namespace contactsheet {

using namespace engine;

namespace {

// What the game's world and select screens shine on the models.
LightSet gameLights() {
  LightSet lights;
  lights.ambient = {127, 127, 127};
  lights.directional[0] = {normalized({-0.5f, 0, -1}), {207, 228, 255}};
  lights.directionalCount = 1;
  return lights;
}

}  // namespace

std::unique_ptr<Studio> Studio::open(int width, int height, int supersample) {
  // The constructor is private, so make_unique cannot be used here.
  std::unique_ptr<Studio> studio(new Studio);
  studio->width_ = width;
  studio->height_ = height;
  studio->supersample_ = supersample;
  studio->video_ = std::make_unique<sdl::SdlVideo>(true);
  if (!studio->video_->ok()) return nullptr;
  studio->window_ =
      sdl::SdlWindow::open({"contact sheet", width * supersample, height * supersample, true, {}});
  if (!studio->window_) return nullptr;
  studio->renderer_ = std::make_unique<gl::GlRenderer>();
  if (!studio->renderer_->init()) {
    log("contact sheet: the renderer does not start");
    return nullptr;
  }
  return studio;
}

assetgen::Image Studio::shoot(const ModelData& model, Texture2D* texture, const ShotLens& lens,
                              Color4B background) {
  const ShotView shot = chaseShot(model.bounds, lens);
  // The eye's distance plus the box's size. Taking both planes from it fits the depth range to
  // models of any scale: near is reach / 500 and far is reach * 2, a constant ratio of 1000.
  const float reach = (shot.target - shot.eye).length() + model.bounds.extent().length();
  CameraView view;
  view.view = Mat4::lookAt(shot.eye, shot.target, {0, 0, 1});
  view.projection = Mat4::perspective(lens.fovYDegrees, lens.aspect, reach / 500, reach * 2);
  view.viewProjection = view.projection * view.view;
  view.eye = shot.eye;
  view.cameraFlag = 2;
  view.depthTest = true;
  pass_.begin(view, gameLights());
  pass_.addMesh({&model, texture, Mat4::identity(), {255, 255, 255, 255}});
  pass_.finish();

  FrameInfo frame;
  frame.framebufferWidth = width_ * supersample_;
  frame.framebufferHeight = height_ * supersample_;
  frame.designSize = {static_cast<float>(frame.framebufferWidth),
                      static_cast<float>(frame.framebufferHeight)};
  frame.clearColor = background;
  renderer_->beginFrame(frame);
  renderer_->drawPass(pass_);
  renderer_->endFrame();
  // The pixels must be read before another shot draws over the framebuffer.
  assetgen::Image picture = assetgen::shrink(readBack(), supersample_);
  // The renderer keeps meshes by the model's address, which the next model may reuse.
  renderer_->releaseModel(model);
  return picture;
}

assetgen::Image Studio::readBack() const {
  const int w = width_ * supersample_, h = height_ * supersample_;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  // Rows follow each other without padding, as the index arithmetic below expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  assetgen::Image picture(w, h);
  for (int y = 0; y < h; ++y)  // GL's rows run bottom up
    for (int x = 0; x < w; ++x) {
      // The top row of the picture is the last one read: with h = 360, y = 0 takes row 359. The
      // framebuffer's alpha is dropped and the picture is made opaque.
      const std::uint8_t* p = &rows[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
      picture.set(x, y, {p[0], p[1], p[2], 255});
    }
  return picture;
}

}  // namespace contactsheet
