#pragma once
// The form a picture is kept in on the GPU. The software renderer keeps a
// texture in the form it is given and samples each form at its own cost, so
// the game chooses per group of pictures (a table of its own) between the
// memory a form holds and what sampling it costs.
//
// - Blocks: the block file of the family the renderer chose for its context
//   (S3TC or ETC2, BlockTexture.h) when there is one, else the pixels as
//   Rgba8. A quarter or an eighth of Rgba8; the slowest to sample here.
// - Rgba8: the decoded pixels as they are, four bytes a texel.
// - Rgb565, Rgba4444, Rgba5551: the pixels packed to two bytes a texel where
//   they upload (a band at a time, so never whole in memory): Rgb565 for
//   opaque pictures (one with any texel not fully opaque is kept as Rgba4444
//   instead), Rgba4444 for soft edges, Rgba5551 for cut-outs. Each channel is
//   rounded to its nearest step; alpha 255 stays fully opaque and 0 fully
//   clear in all three.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class TextureForm { Blocks, Rgba8, Rgb565, Rgba4444, Rgba5551 };

// "blocks", "rgba8", "rgb565", "rgba4444", "rgba5551".
const char* nameOf(TextureForm form);
std::optional<TextureForm> textureFormNamed(std::string_view name);

// Whether `form` packs pixels into two bytes a texel.
bool isPacked16(TextureForm form);

// `pixels` RGBA8 texels packed as `form` (one of the 16-bit forms) into `out`
// (resized), each texel one 16-bit value with red in the highest bits, as
// OpenGL's UNSIGNED_SHORT_5_6_5, _4_4_4_4 and _5_5_5_1 read them.
void packPixels16(TextureForm form, const std::uint8_t* rgba, std::size_t pixels,
                  std::vector<std::uint16_t>& out);

}  // namespace engine
