// Block textures (KTX files of BC1 or BC3 blocks): read, and when read, their
// opacity walked; what is read must be written back as the same file.

#include <span>

#include "FuzzSupport.h"
#include "engine/resources/BlockTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const auto texture = engine::decodeBlockTexture(std::span(data, size), "fuzz.ktx");
  if (!texture) return 0;
  if (texture->blocks.size() !=
      engine::blockBytes(texture->format, texture->width, texture->height))
    __builtin_trap();
  engine::opacityOf(*texture).opaqueWithin({0, 0, texture->width, texture->height});
  const auto again =
      engine::decodeBlockTexture(engine::encodeBlockTexture(*texture), "fuzz-again.ktx");
  if (!again || again->blocks != texture->blocks || again->source != texture->source ||
      again->width != texture->width || again->height != texture->height ||
      again->format != texture->format)
    __builtin_trap();
  return 0;
}
