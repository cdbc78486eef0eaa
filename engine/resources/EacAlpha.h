#pragma once
// The alpha half of an ETC2 RGBA8 block (EAC): 8 bytes, a base value, a
// multiplier and one of sixteen tables of eight steps, then a 3-bit step for
// each of the 16 texels. The asset generator's encoder and the opacity mask
// read alpha through this one decode.

#include <array>
#include <cstdint>

namespace engine {

// The steps of each table, multiplied by the block's multiplier.
inline constexpr std::array<std::array<int, 8>, 16> kEacSteps = {{
    {-3, -6, -9, -15, 2, 5, 8, 14},
    {-3, -7, -10, -13, 2, 6, 9, 12},
    {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12},
    {-3, -6, -8, -12, 2, 5, 7, 11},
    {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10},
    {-3, -5, -8, -11, 2, 4, 7, 10},
    {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},
    {-2, -4, -8, -10, 1, 3, 7, 9},
    {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},
    {-1, -2, -3, -10, 0, 1, 2, 9},
    {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
}};

// The alpha of texel (x, y) of the block (x across, y down, both 0 to 3).
inline std::uint8_t eacAlpha(const std::uint8_t* block, int x, int y) {
  const int base = block[0];
  const int multiplier = block[1] >> 4;
  const auto& steps = kEacSteps[block[1] & 15];
  std::uint64_t indices = 0;
  for (int i = 2; i < 8; ++i) indices = indices << 8 | block[i];
  // The first texel's step is in the top bits; texels go down each column.
  const int texel = x * 4 + y;
  const auto step = static_cast<int>(indices >> (45 - 3 * texel)) & 7;
  const int value = base + steps[step] * multiplier;
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace engine
