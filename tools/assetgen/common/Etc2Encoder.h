#pragma once
// ETC2 blocks of a picture, for OpenGL ES contexts without S3TC (most phones):
// RGB8 for an opaque picture, 8 bytes a 4 x 4 block; RGBA8 otherwise, the
// alpha (EAC, engine/resources/EacAlpha.h) in 8 more bytes before the colour.
// Colours are written in the two modes ETC2 shares with ETC1 (two half-blocks
// side by side or one above the other, each a base colour and one of eight
// tables of brightness steps) and its two two-colour modes, T and H, where two
// hues meet; the planar mode (smooth gradients) is never written.
// Fully opaque and fully clear texels decode so; other alpha comes within a
// few steps.

#include <cstdint>
#include <vector>

namespace assetgen {

// `rgba` holds `width` x `height` RGBA8 pixels, rows top to bottom; both
// sides are multiples of 4. Blocks come in rows top to bottom, each row left
// to right, as BlockTexture keeps them.
std::vector<std::uint8_t> encodeEtc2(const std::uint8_t* rgba, int width, int height,
                                     bool withAlpha);

}  // namespace assetgen
