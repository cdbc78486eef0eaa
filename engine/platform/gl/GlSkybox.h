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
#include <optional>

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
  // One draw call; nothing (one log line per face set, which is not tried
  // again until one of its faces changes) when the faces are not six square
  // pictures of one size.
  bool draw(const SkyboxProgram& program, const SkyboxDraw& sky, const CameraView& view);

 private:
  // Six faces as they were when a cube map was made of them (or refused).
  struct FaceSet {
    std::array<RefPtr<Texture2D>, 6> faces;
    std::array<std::uint64_t, 6> versions{};
    bool matches(const SkyboxDraw& sky) const;
    static FaceSet of(const SkyboxDraw& sky);
  };

  bool prepare(const SkyboxDraw& sky);
  bool upload(const SkyboxDraw& sky);
  // The cube map made of the faces' blocks, when every face has blocks of one
  // format this context samples and the driver takes them; false otherwise,
  // and the pixels are to be stored instead (over what the blocks left).
  bool uploadBlocks(const SkyboxDraw& sky);

  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint cubeMap_ = 0;
  FaceSet faces_;
  // The last set of faces refused.
  std::optional<FaceSet> refused_;
};

}  // namespace engine::gl
