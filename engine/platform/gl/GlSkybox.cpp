#include "engine/platform/gl/GlSkybox.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/gl/GlPixelLayout.h"

namespace engine::gl {
namespace {

// One triangle whose inside holds the whole screen, in normalised device
// coordinates.
constexpr float kScreenTriangle[] = {-1, -1, 3, -1, -1, 3};

// Which cube-map face each world face (+x, -x, +y, -y, +z, -z) becomes once the
// shader has swapped y and z.
constexpr GLenum kTargets[6] = {
    GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
};

bool usableFaces(const SkyboxDraw& sky) {
  const Texture2D* first = sky.faces[0];
  if (!first) return false;
  const int size = first->getPixelsWide();
  for (const Texture2D* face : sky.faces) {
    if (!face || face->getPixelsWide() != size || face->getPixelsHigh() != size || size <= 0 ||
        face->getImage().pixels.size() != static_cast<std::size_t>(size) * size * 4) {
      return false;
    }
  }
  return true;
}

}  // namespace

GlSkybox::~GlSkybox() {
  if (vertexArray_ == 0) return;
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  if (cubeMap_ != 0) glDeleteTextures(1, &cubeMap_);
}

void GlSkybox::create() {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kScreenTriangle, kScreenTriangle, GL_STATIC_DRAW);
  pointAttribute(attrib::kPosition, 2, GL_FLOAT, 2 * sizeof(float), 0);
  glBindVertexArray(0);
}

bool GlSkybox::current(const SkyboxDraw& sky) const {
  if (cubeMap_ == 0) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    if (faces_[i].get() != sky.faces[i] || faceVersions_[i] != sky.faces[i]->getImageVersion()) {
      return false;
    }
  }
  return true;
}

bool GlSkybox::prepare(const SkyboxDraw& sky) {
  // Before the faces' pixels are looked at: they are released once uploaded.
  if (current(sky)) return true;
  if (!usableFaces(sky)) {
    if (!faultLogged_)
      logWarning("GlRenderer: skybox faces must be six square pictures of one size");
    faultLogged_ = true;
    return false;
  }
  const int size = sky.faces[0]->getPixelsWide();
  const auto texels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  PixelLayoutScan scan;
  for (const Texture2D* face : sky.faces) scan.add(face->getImage().pixels.data(), texels);
  const PixelLayout layout = scan.layout();
  if (cubeMap_ == 0) glGenTextures(1, &cubeMap_);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> packed;
  for (std::size_t i = 0; i < 6; ++i) {
    Texture2D* face = sky.faces[i];
    const std::uint8_t* pixels = face->getImage().pixels.data();
    if (layout.stored < 4) {
      packPixels(layout, pixels, texels, packed);
      pixels = packed.data();
    }
    glTexImage2D(kTargets[i], 0, static_cast<GLint>(layout.internalFormat), size, size, 0,
                 layout.format, GL_UNSIGNED_BYTE, pixels);
    faces_[i] = RefPtr<Texture2D>(face);
    faceVersions_[i] = face->getImageVersion();
    face->releasePixels();
  }
  applySwizzle(GL_TEXTURE_CUBE_MAP, layout);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  return true;
}

bool GlSkybox::draw(const SkyboxProgram& program, const SkyboxDraw& sky, const CameraView& view) {
  if (!prepare(sky)) return false;
  const Mat4 rays = skyRayMatrix(view);
  glUseProgram(program.program.id());
  glUniformMatrix4fv(program.skyRays, 1, GL_FALSE, rays.m.data());
  glUniform4f(program.tint, sky.tint.r / 255.0f, sky.tint.g / 255.0f, sky.tint.b / 255.0f, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap_);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return true;
}

}  // namespace engine::gl
