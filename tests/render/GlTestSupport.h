#pragma once
// An offscreen OpenGL context on Mesa's software renderer for render tests, and
// helpers that build passes, models and textures and read the picture back.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "BoxModel.h"
#include "ImageCompare.h"
#include "engine/model/ModelData.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderPass.h"
#include "engine/resources/Texture2D.h"

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* out) {
  *out << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}
}  // namespace engine

namespace rendertest {

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
constexpr engine::Color4B kCyan{0, 255, 255, 255};
constexpr engine::Color4B kMagenta{255, 0, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override { open(960, 640); }
  void TearDown() override;

  // Replaces the window, context and renderer by ones of this size.
  void open(int width, int height);
  void close();

  // beginFrame with a design size of fixed height 320 over the window.
  void beginFrame(engine::Color4B clear = {0, 0, 0, 255});
  // The framebuffer, top row first.
  imgdiff::Picture readBack() const;
  engine::Color4B pixel(const imgdiff::Picture& picture, int x, int yFromTop) const;
  // Draws `pass` as a whole frame and answers the pixel in the window's centre.
  engine::Color4B drawAndReadCentre(const engine::RenderPass& pass);

  // Compares with tests/data/render/<name>.png; with TARMAQUEST_UPDATE_RENDER_REFERENCES
  // set it writes the reference instead. A failure leaves the picture and the
  // diff under render-failures/ in the working directory.
  void expectMatchesReference(const imgdiff::Picture& picture, const std::string& name) const;

  engine::gl::GlRenderer& renderer() { return *renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  engine::Size designSize() const;

  std::unique_ptr<engine::sdl::SdlVideo> video_;
  std::unique_ptr<engine::sdl::SdlWindow> window_;
  std::unique_ptr<engine::gl::GlRenderer> renderer_;
  int width_ = 0;
  int height_ = 0;
};

// The default 2D camera over the design area.
engine::CameraView designView(engine::Size design);
// A perspective camera at `eye` looking at `target`, z up, depth tested.
engine::CameraView perspectiveView(engine::Vec3 eye, engine::Vec3 target, float aspect,
                                   std::uint32_t flag = 2);

// A w x h texture of one colour, or of four quadrants (top-left, top-right,
// bottom-left, bottom-right).
engine::RefPtr<engine::Texture2D> solidTexture(int size, engine::Color4B color);
engine::RefPtr<engine::Texture2D> quadrantTexture(int size, engine::Color4B topLeft,
                                                  engine::Color4B topRight,
                                                  engine::Color4B bottomLeft,
                                                  engine::Color4B bottomRight);

// An axis-aligned rectangle as a quad in the z = 0 plane.
engine::Quad rectQuad(float x, float y, float w, float h, engine::Color4B color);

bool near(engine::Color4B actual, engine::Color4B expected, int tolerance);

// The RGBA8 texels of the bound context's 2D texture `name` (level 0, its
// first row first) as the driver decodes them: drawn texel for texel into a
// framebuffer and read back, since OpenGL ES cannot read a texture itself.
std::vector<std::uint8_t> readTexture(GLuint name, int width, int height);

}  // namespace rendertest
