#include "engine/platform/gl/GlTexture.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"

namespace engine::gl {

bool samplesBlocks(BlockFormat format) {
  return blockFamilyInUse() == familyOf(format);
}

void reportEarlierGlErrors() {
  // GL keeps one error of each kind at most; a few calls empty it.
  for (int kinds = 0; kinds < 8; ++kinds) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    logWarning("GlRenderer: OpenGL error 0x%04x before an upload", error);
  }
}

GlTexture::~GlTexture() {
  if (!context_.expired()) glDeleteTextures(1, &name_);
}

namespace {

// A texture name with linear filtering and clamped edges, left bound.
GLuint newTexture2D() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

}  // namespace

GLuint uploadTexture2D(int width, int height, const std::uint8_t* pixels) {
  const GLuint name = newTexture2D();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return name;
}

namespace {

// The texture of `texture`'s blocks, or 0 when it has none this context samples.
GLuint uploadBlocks(const Texture2D& texture) {
  const std::optional<BlockFormat> format = texture.blockFormat();
  if (!format || !samplesBlocks(*format)) return 0;
  const std::optional<BlockTexture> blocks = texture.takeBlocks();
  if (!blocks) return 0;
  reportEarlierGlErrors();
  GLuint name = newTexture2D();
  glCompressedTexImage2D(GL_TEXTURE_2D, 0, glInternalFormat(blocks->format), blocks->width,
                         blocks->height, 0, static_cast<GLsizei>(blocks->blocks.size()),
                         blocks->blocks.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    logWarning("GlRenderer: the blocks of '%s' were refused (GL error 0x%x); drawing its pixels",
               texture.getPath().c_str(), error);
    glDeleteTextures(1, &name);
    name = 0;
  }
  return name;
}

// At most this much of a picture is packed at once.
constexpr std::size_t kPackedRowsBytes = std::size_t{64} << 10;

// How OpenGL stores and reads pixels kept as `form`.
struct PixelStorage {
  GLint internalFormat;
  GLenum format;
  GLenum type;
};

PixelStorage storageOf(TextureForm form) {
  switch (form) {
    case TextureForm::Rgb565:
      return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case TextureForm::Rgba4444:
      return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case TextureForm::Rgba5551:
      return {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    default:
      return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
  }
}

// RGB565 has no alpha: a picture with any texel not fully opaque (a puff of
// smoke among the models) keeps it in RGBA4444 instead.
TextureForm keptForm(const Texture2D& texture) {
  const TextureForm form = texture.getPixelForm();
  if (form != TextureForm::Rgb565) return form;
  const PixelRect whole{0, 0, texture.getPixelsWide(), texture.getPixelsHigh()};
  return texture.isOpaqueWithin(whole) ? form : TextureForm::Rgba4444;
}

// The texture of `texture`'s blocks, or else of its pixels in its pixel form;
// 0 when it has neither.
GLuint upload(const Texture2D& texture) {
  if (const GLuint name = uploadBlocks(texture)) return name;
  const TextureForm form = keptForm(texture);
  const PixelStorage storage = storageOf(form);
  std::vector<std::uint16_t> packed;
  GLuint name = 0;
  const bool whole = texture.streamPixels(kStreamBandBytes, [&](const ImageBand& band) {
    if (name == 0) {
      name = newTexture2D();
      glPixelStorei(GL_UNPACK_ALIGNMENT, isPacked16(form) ? 2 : 1);
      glTexImage2D(GL_TEXTURE_2D, 0, storage.internalFormat, band.width, band.height, 0,
                   storage.format, storage.type, nullptr);
    }
    if (!isPacked16(form)) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.firstRow, band.width, band.rows, storage.format,
                      storage.type, band.rgba);
      return;
    }
    // Packed a few rows at a time: a picture decoded whole (a photo) is not
    // copied whole beside itself and the driver's copy.
    const auto width = static_cast<std::size_t>(band.width);
    const int rows = static_cast<int>(std::max<std::size_t>(1, kPackedRowsBytes / (2 * width)));
    for (int row = 0; row < band.rows; row += rows) {
      const int count = std::min(rows, band.rows - row);
      packPixels16(form, band.rgba + 4 * width * static_cast<std::size_t>(row),
                   width * static_cast<std::size_t>(count), packed);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.firstRow + row, band.width, count, storage.format,
                      storage.type, packed.data());
    }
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
