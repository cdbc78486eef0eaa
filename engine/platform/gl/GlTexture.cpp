#include "engine/platform/gl/GlTexture.h"

#include "engine/base/Log.h"

namespace engine::gl {

GlTexture::~GlTexture() {
  if (!context_.expired()) glDeleteTextures(1, &name_);
}

GLuint uploadTexture2D(int width, int height, const std::uint8_t* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

namespace {

// The texture of `texture`'s pixels, or 0 when it has none.
GLuint upload(const Texture2D& texture) {
  GLuint name = 0;
  const bool whole = texture.streamPixels(kStreamBandBytes, [&name](const ImageBand& band) {
    const bool oneBand = band.firstRow == 0 && band.rows == band.height;
    if (name == 0) name = uploadTexture2D(band.width, band.height, oneBand ? band.rgba : nullptr);
    if (!oneBand)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.firstRow, band.width, band.rows, GL_RGBA,
                      GL_UNSIGNED_BYTE, band.rgba);
  });
  if (whole) return name;
  if (name != 0) glDeleteTextures(1, &name);
  return 0;
}

}  // namespace

GLuint textureName(Texture2D& texture, const ContextToken& context) {
  auto* current = dynamic_cast<GlTexture*>(texture.getGpuTexture());
  if (current && current->belongsTo(context)) return current->name();
  const GLuint name = upload(texture);
  if (name == 0) {
    if (!current) {
      logWarning("GlRenderer: texture '%s' has no pixels; drawn white", texture.getPath().c_str());
      texture.setGpuTexture(std::make_unique<GlTexture>(0, context));
    }
    return 0;
  }
  texture.setGpuTexture(std::make_unique<GlTexture>(name, context));
  // The driver has its own copy now.
  texture.releasePixels();
  return name;
}

}  // namespace engine::gl
