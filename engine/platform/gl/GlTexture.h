#pragma once
// Textures on the GPU. The renderer uploads a Texture2D's blocks when it has
// some that the context samples, or else its pixels (a band at a
// time when they are decoded as they go, see Texture2D::streamPixels) the first
// time the texture is drawn and keeps the GL name in the texture's
// GPU slot. The slot remembers which context made it: a texture that outlives
// its renderer (the texture cache is long-lived) is uploaded again by the next
// one, and never deletes a name in a context that has gone.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>

#include "engine/resources/Texture2D.h"

namespace engine::gl {

// Alive exactly as long as the renderer's GL context.
using ContextToken = std::shared_ptr<const int>;

class GlTexture final : public GpuTexture {
 public:
  GlTexture(GLuint name, const ContextToken& context) : name_(name), context_(context) {}
  ~GlTexture() override;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint name() const { return name_; }
  bool belongsTo(const ContextToken& context) const {
    return !context_.owner_before(context) && !context.owner_before(context_);
  }

 private:
  GLuint name_;
  std::weak_ptr<const int> context_;
};

// Whether blocks of `format` are drawn as they are: of the family the
// renderer chose for its context (blockFamilyInUse).
bool samplesBlocks(BlockFormat format);
// Logs the errors earlier calls left, and clears them, so that the next
// glGetError tells of the calls after this one only.
void reportEarlierGlErrors();

// A 2D texture of RGBA8 rows, top row first (so v = 0 is the image's top),
// linear filtering, clamped edges; left bound. Null `pixels` leave the rows to
// glTexSubImage2D.
GLuint uploadTexture2D(int width, int height, const std::uint8_t* pixels);

// The name to bind for `texture`, uploading it into `context` when needed;
// 0 when the texture has no pixels (the caller draws white instead).
GLuint textureName(Texture2D& texture, const ContextToken& context);

}  // namespace engine::gl
