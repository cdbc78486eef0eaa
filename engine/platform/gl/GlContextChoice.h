#pragma once
// What the renderer draws pictures from in the context it is given: the
// block families the context samples (every OpenGL ES 3.0 context, as a
// phone's, samples ETC2; most desktop ones S3TC) against what was asked.

#include <optional>

#include "engine/render/BlockChoice.h"
#include "engine/resources/BlockTexture.h"

namespace engine::gl {

// What a context samples as it is.
struct BlockOffer {
  bool s3tc = false;
  bool etc2 = false;
};
// The current context's.
BlockOffer currentBlockOffer();

// The family `asked` comes to in a context offering `offer`; none: pixels.
std::optional<BlockFamily> chooseBlocks(BlockChoice asked, BlockOffer offer);

}  // namespace engine::gl
