/*
 * Turns a block family's name into a BlockChoice, with the environment as a source that falls back
 * to auto.
 */
#include "engine/render/BlockChoice.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

// Names match exactly, case included: "S3TC" gives none.
std::optional<BlockChoice> blockChoiceNamed(std::string_view name) {
  if (name == "auto") return BlockChoice::Auto;
  if (name == "s3tc") return BlockChoice::S3tc;
  if (name == "etc2") return BlockChoice::Etc2;
  if (name == "pixels") return BlockChoice::Pixels;
  return std::nullopt;
}

BlockChoice blockChoiceFromEnvironment() {
  const char* blocks = std::getenv("TARMAQUEST_BLOCKS");
  // Unset and empty both mean auto, without the warning.
  if (!blocks || !*blocks) return BlockChoice::Auto;
  if (const auto named = blockChoiceNamed(blocks)) return *named;
  logWarning("TARMAQUEST_BLOCKS=%s is none of auto, s3tc, etc2, pixels; left to auto", blocks);
  return BlockChoice::Auto;
}

}  // namespace engine
