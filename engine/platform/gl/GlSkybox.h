#pragma once
// The sky: one full-screen triangle at the far plane sampling a cube map made
// from the six face textures, in the direction each pixel looks. The cube map
// is rebuilt when the set of faces changes or one of them gets new pixels (its
// image version moves on); it holds its faces so their addresses stay theirs.
// A face's 2D texture slot is left to 2D drawing, which may show the same
// picture.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/platform/gl/GlShaders.h"
#include "engine/render/RenderPass.h"
#include "engine/resources/Texture2D.h"

namespace engine::gl {

class GlSkybox {
 public:
  GlSkybox() = default;
  ~GlSkybox();
  GlSkybox(const GlSkybox&) = delete;
  GlSkybox& operator=(const GlSkybox&) = delete;

  void create();
  // One draw call; nothing (one log line per face set) when the faces are not
  // six square pictures of one size.
  bool draw(const SkyboxProgram& program, const SkyboxDraw& sky, const CameraView& view);

 private:
  bool prepare(const SkyboxDraw& sky);
  bool current(const SkyboxDraw& sky) const;

  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint cubeMap_ = 0;
  std::array<RefPtr<Texture2D>, 6> faces_;
  std::array<std::uint64_t, 6> faceVersions_{};
  bool faultLogged_ = false;
};

}  // namespace engine::gl
