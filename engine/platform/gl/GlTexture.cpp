/*
 * Finds or makes the GL texture behind a Texture2D. textureName() returns the name in the
 * texture's GPU slot if this context made it; otherwise it checks the pixels, uploads them, stores
 * a new slot entry and releases the pixels. The entry holds the context weakly, so its destructor
 * calls GL only while that context lives.
 */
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

GLuint textureName(Texture2D& texture, const ContextToken& context) {
  auto* current = dynamic_cast<GlTexture*>(texture.getGpuTexture());
  if (current && current->belongsTo(context)) return current->name();
  const Image& image = texture.getImage();
  const auto expected = static_cast<std::size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
    // An entry with name 0 fills the empty slot, so the next call in this context returns 0 at the
    // top and the warning is not repeated.
    if (!current) {
      logWarning("GlRenderer: texture '%s' has no pixels; drawn white", texture.getPath().c_str());
      texture.setGpuTexture(std::make_unique<GlTexture>(0, context));
    }
    return 0;
  }
  GLuint name = uploadTexture2D(image.width, image.height, image.pixels.data());
  texture.setGpuTexture(std::make_unique<GlTexture>(name, context));
  // The driver has its own copy now.
  texture.releasePixels();
  return name;
}

}  // namespace engine::gl
