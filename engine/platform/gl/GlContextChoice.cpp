#include "engine/platform/gl/GlContextChoice.h"

#include <epoxy/gl.h>

namespace engine::gl {

BlockOffer currentBlockOffer() {
  // ETC2 is core in every OpenGL ES 3.0 and desktop 4.3, and comes with the
  // desktop's ES 3 compatibility before that.
  return {epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"),
          !epoxy_is_desktop_gl() || epoxy_gl_version() >= 43 ||
              epoxy_has_gl_extension("GL_ARB_ES3_compatibility")};
}

std::optional<BlockFamily> chooseBlocks(BlockChoice asked, BlockOffer offer) {
  switch (asked) {
    case BlockChoice::Auto:
      if (offer.s3tc) return BlockFamily::S3tc;
      if (offer.etc2) return BlockFamily::Etc2;
      return std::nullopt;
    case BlockChoice::S3tc:
      return offer.s3tc ? std::optional(BlockFamily::S3tc) : std::nullopt;
    case BlockChoice::Etc2:
      return offer.etc2 ? std::optional(BlockFamily::Etc2) : std::nullopt;
    case BlockChoice::Pixels:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine::gl
