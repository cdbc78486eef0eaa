#pragma once
// Which kind of OpenGL context a window asks for, and what the renderer draws
// pictures from in it. A phone has OpenGL ES 3.0; the desktop asks for 3.3
// core unless told otherwise, and can ask for ES through EGL to draw exactly
// what a phone's context is given.

#include <optional>
#include <string_view>

#include "engine/resources/BlockTexture.h"

namespace engine::gl {

enum class GlApi { Core33, Es30 };

// Which block files pictures are drawn from: by default S3TC where the
// context samples it, else ETC2 where it does (every OpenGL ES 3.0 context),
// else the pixels; or one of them, asked for (to measure each form).
enum class BlockChoice { Auto, S3tc, Etc2, Pixels };

struct GlChoice {
  GlApi api = GlApi::Core33;
  BlockChoice blocks = BlockChoice::Auto;
};

// The choice every window of this process (and of the processes it starts)
// makes unless its command line says otherwise: TARMAQUEST_GLES=1 asks for
// OpenGL ES, TARMAQUEST_BLOCKS=NAME for a block choice. The test suite runs
// its GL tests a second time so.
GlChoice glChoiceFromEnvironment();

// "auto", "s3tc", "etc2" or "pixels"; none for anything else.
std::optional<BlockChoice> blockChoiceNamed(std::string_view name);

// "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
const char* describe(GlApi api);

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
