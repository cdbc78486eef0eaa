#include "engine/platform/gl/GlSkybox.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/gl/GlPixelLayout.h"
#include "engine/platform/gl/GlTexture.h"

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

// Six faces of one square size, as their headers tell (the pixels are not
// decoded for it).
bool squareFaces(const SkyboxDraw& sky) {
  const int size = sky.faces[0] ? sky.faces[0]->getPixelsWide() : 0;
  for (const Texture2D* face : sky.faces)
    if (!face || size <= 0 || face->getPixelsWide() != size || face->getPixelsHigh() != size)
      return false;
  return true;
}

// Hands `use` the face's bands (decoded as they go when the face is not in
// memory); false when the face cannot be decoded or is not `size` square after all.
bool forEachBand(const Texture2D& face, int size,
                 const std::function<void(const ImageBand&)>& use) {
  bool fits = true;
  const bool decoded = face.streamPixels(kStreamBandBytes, [&](const ImageBand& band) {
    fits = fits && band.width == size && band.height == size;
    if (fits) use(band);
  });
  return decoded && fits;
}

bool firstShowing(const SkyboxDraw& sky, std::size_t i) {
  return std::find(sky.faces.begin(), sky.faces.begin() + i, sky.faces[i]) == sky.faces.begin() + i;
}

void setCubeMapSampling() {
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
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

bool GlSkybox::FaceSet::matches(const SkyboxDraw& sky) const {
  for (std::size_t i = 0; i < 6; ++i) {
    const Texture2D* face = sky.faces[i];
    if (faces[i].get() != face || versions[i] != (face ? face->getImageVersion() : 0)) return false;
  }
  return true;
}

GlSkybox::FaceSet GlSkybox::FaceSet::of(const SkyboxDraw& sky) {
  FaceSet set;
  for (std::size_t i = 0; i < 6; ++i) {
    set.faces[i] = RefPtr<Texture2D>(sky.faces[i]);
    set.versions[i] = sky.faces[i] ? sky.faces[i]->getImageVersion() : 0;
  }
  return set;
}

bool GlSkybox::prepare(const SkyboxDraw& sky) {
  if (cubeMap_ != 0 && faces_.matches(sky)) return true;
  // A set of faces refused once is not decoded again at every frame.
  if (refused_ && refused_->matches(sky)) return false;
  if (!squareFaces(sky) || !upload(sky)) {
    if (cubeMap_ != 0) glDeleteTextures(1, &cubeMap_);
    cubeMap_ = 0;
    refused_ = FaceSet::of(sky);
    logWarning("GlRenderer: skybox faces must be six square pictures of one size");
    return false;
  }
  faces_ = FaceSet::of(sky);
  for (Texture2D* face : sky.faces) face->releasePixels();
  return true;
}

// Two passes over the faces' bands, so that no face need be whole in memory:
// one to find the fewest channels every face can be stored in, one to store
// them so. A picture shown on several faces (the select screen's sky is one
// picture six times) is decoded once a pass.
bool GlSkybox::upload(const SkyboxDraw& sky) {
  if (uploadBlocks(sky)) return true;
  const int size = sky.faces[0]->getPixelsWide();
  PixelLayoutScan scan;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!firstShowing(sky, i)) continue;
    const auto add = [&scan](const ImageBand& band) {
      scan.add(band.rgba, static_cast<std::size_t>(band.width) * band.rows);
    };
    if (!forEachBand(*sky.faces[i], size, add)) return false;
  }
  const PixelLayout layout = scan.layout();
  if (cubeMap_ == 0) glGenTextures(1, &cubeMap_);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (const GLenum target : kTargets)
    glTexImage2D(target, 0, static_cast<GLint>(layout.internalFormat), size, size, 0, layout.format,
                 GL_UNSIGNED_BYTE, nullptr);
  std::vector<std::uint8_t> packed;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!firstShowing(sky, i)) continue;
    const auto store = [&](const ImageBand& band) {
      const std::uint8_t* pixels = band.rgba;
      if (layout.stored < 4) {
        packPixels(layout, band.rgba, static_cast<std::size_t>(band.width) * band.rows, packed);
        pixels = packed.data();
      }
      for (std::size_t j = i; j < 6; ++j) {
        if (sky.faces[j] != sky.faces[i]) continue;
        glTexSubImage2D(kTargets[j], 0, 0, band.firstRow, size, band.rows, layout.format,
                        GL_UNSIGNED_BYTE, pixels);
      }
    };
    if (!forEachBand(*sky.faces[i], size, store)) return false;
  }
  applySwizzle(GL_TEXTURE_CUBE_MAP, layout);
  setCubeMapSampling();
  return true;
}

bool GlSkybox::uploadBlocks(const SkyboxDraw& sky) {
  const std::optional<BlockFormat> format = sky.faces[0]->blockFormat();
  if (!format || !samplesBlocks(*format)) return false;
  for (const Texture2D* face : sky.faces)
    if (face->blockFormat() != format) return false;
  std::array<std::optional<BlockTexture>, 6> blocks;
  for (std::size_t i = 0; i < 6; ++i)
    if (firstShowing(sky, i) && !(blocks[i] = sky.faces[i]->takeBlocks())) return false;
  reportEarlierGlErrors();
  if (cubeMap_ == 0) glGenTextures(1, &cubeMap_);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap_);
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t shown = static_cast<std::size_t>(
        std::find(sky.faces.begin(), sky.faces.end(), sky.faces[i]) - sky.faces.begin());
    const BlockTexture& face = *blocks[shown];
    glCompressedTexImage2D(kTargets[i], 0, glInternalFormat(face.format), face.width, face.height,
                           0, static_cast<GLsizei>(face.blocks.size()), face.blocks.data());
  }
  // Back to the default layout, in case the cube map had a swizzled one.
  applySwizzle(GL_TEXTURE_CUBE_MAP, PixelLayout{});
  setCubeMapSampling();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    logWarning("GlRenderer: the sky's blocks were refused (GL error 0x%x); drawing its pixels",
               error);
    return false;
  }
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
