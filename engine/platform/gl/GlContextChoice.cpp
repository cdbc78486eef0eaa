#include "engine/platform/gl/GlContextChoice.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace engine::gl {

GlChoice glChoiceFromEnvironment() {
  GlChoice choice;
  const char* gles = std::getenv("TARMAQUEST_GLES");
  if (gles && std::string(gles) == "1") choice.api = GlApi::Es30;
  if (const char* blocks = std::getenv("TARMAQUEST_BLOCKS"); blocks && *blocks) {
    if (const auto named = blockChoiceNamed(blocks)) {
      choice.blocks = *named;
    } else {
      logWarning("TARMAQUEST_BLOCKS=%s is none of auto, s3tc, etc2, pixels; left to auto", blocks);
    }
  }
  return choice;
}

std::optional<BlockChoice> blockChoiceNamed(std::string_view name) {
  if (name == "auto") return BlockChoice::Auto;
  if (name == "s3tc") return BlockChoice::S3tc;
  if (name == "etc2") return BlockChoice::Etc2;
  if (name == "pixels") return BlockChoice::Pixels;
  return std::nullopt;
}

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

const char* describe(GlApi api) {
  return api == GlApi::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace engine::gl
