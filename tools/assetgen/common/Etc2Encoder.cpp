#include "common/Etc2Encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "engine/resources/EacAlpha.h"

namespace assetgen {
namespace {

// The small and large brightness step of each colour table; a texel takes
// +small, +large, -small or -large (its 2-bit index 0 to 3).
constexpr int kColourSteps[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                    {18, 60}, {24, 80}, {33, 106}, {47, 183}};

// A texel's error where a clear or opaque one would not stay so: a fit that
// gets one wrong loses to any fit that does not.
constexpr long kEndMissed = 1L << 24;

int clamp255(int value) {
  return std::clamp(value, 0, 255);
}

// A block's texels by ETC's index: texel k is column k / 4, row k % 4.
struct BlockTexels {
  int rgb[16][3];
  int alpha[16];
};

BlockTexels gather(const std::uint8_t* rgba, int width, int blockX, int blockY) {
  BlockTexels texels{};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      const std::uint8_t* p =
          rgba + (static_cast<std::size_t>(blockY + y) * width + blockX + x) * 4;
      const int k = x * 4 + y;
      for (int c = 0; c < 3; ++c) texels.rgb[k][c] = p[c];
      texels.alpha[k] = p[3];
    }
  return texels;
}

// The eight texels of one half of the block: the left and right halves, or
// (flipped) the top and bottom ones.
std::array<int, 8> halfTexels(bool flipped, int half) {
  std::array<int, 8> members{};
  int n = 0;
  for (int k = 0; k < 16; ++k) {
    const int x = k / 4;
    const int y = k % 4;
    if ((flipped ? y / 2 : x / 2) == half) members[n++] = k;
  }
  return members;
}

struct HalfFit {
  long error = std::numeric_limits<long>::max();
  int table = 0;
  // The 2-bit index of each of the half's texels, by block index k.
  std::array<int, 16> index{};
};

// The table and steps that bring the half's texels closest to `base`.
HalfFit fitHalf(const BlockTexels& texels, const std::array<int, 8>& members,
                const std::array<int, 3>& base) {
  HalfFit best;
  for (int table = 0; table < 8; ++table) {
    const int steps[4] = {kColourSteps[table][0], kColourSteps[table][1], -kColourSteps[table][0],
                          -kColourSteps[table][1]};
    HalfFit fit;
    fit.table = table;
    fit.error = 0;
    for (int k : members) {
      long texelBest = std::numeric_limits<long>::max();
      for (int i = 0; i < 4; ++i) {
        long e = 0;
        for (int c = 0; c < 3; ++c) {
          const int d = clamp255(base[c] + steps[i]) - texels.rgb[k][c];
          e += d * d;
        }
        if (e < texelBest) texelBest = e, fit.index[k] = i;
      }
      fit.error += texelBest;
    }
    if (fit.error < best.error) best = fit;
  }
  return best;
}

std::array<int, 3> average(const BlockTexels& texels, const std::array<int, 8>& members) {
  std::array<int, 3> sum{};
  for (int k : members)
    for (int c = 0; c < 3; ++c) sum[c] += texels.rgb[k][c];
  return sum;
}

// A sum of eight 8-bit values rounded to a value of `bits` bits.
int quantise(int sumOfEight, int bits) {
  const int levels = (1 << bits) - 1;
  return (sumOfEight * levels + 8 * 255 / 2) / (8 * 255);
}

int expand(int value, int bits) {
  return bits == 4 ? (value << 4 | value) : (value << 3 | value >> 2);
}

struct ColourBlock {
  long error = std::numeric_limits<long>::max();
  std::array<std::uint8_t, 8> bytes{};
};

void putIndices(const HalfFit& first, const HalfFit& second, bool flipped,
                std::array<std::uint8_t, 8>& bytes) {
  std::uint32_t bits = 0;
  for (int k = 0; k < 16; ++k) {
    const int x = k / 4;
    const int y = k % 4;
    const bool inFirst = (flipped ? y / 2 : x / 2) == 0;
    const int index = inFirst ? first.index[k] : second.index[k];
    bits |= static_cast<std::uint32_t>(index >> 1) << (16 + k);
    bits |= static_cast<std::uint32_t>(index & 1) << k;
  }
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(bits >> (24 - 8 * i));
}

// Both halves with a 4-bit base colour of their own each.
ColourBlock individual(const BlockTexels& texels, bool flipped) {
  std::array<int, 3> q[2];
  HalfFit fits[2];
  for (int half = 0; half < 2; ++half) {
    const auto members = halfTexels(flipped, half);
    const auto sum = average(texels, members);
    std::array<int, 3> base{};
    for (int c = 0; c < 3; ++c) {
      q[half][c] = quantise(sum[c], 4);
      base[c] = expand(q[half][c], 4);
    }
    fits[half] = fitHalf(texels, members, base);
  }
  ColourBlock block;
  block.error = fits[0].error + fits[1].error;
  for (int c = 0; c < 3; ++c) block.bytes[c] = static_cast<std::uint8_t>(q[0][c] << 4 | q[1][c]);
  block.bytes[3] =
      static_cast<std::uint8_t>(fits[0].table << 5 | fits[1].table << 2 | (flipped ? 1 : 0));
  putIndices(fits[0], fits[1], flipped, block.bytes);
  return block;
}

// A 5-bit base colour and the second half's within -4..3 of it. Kept in that
// range, the sum never leaves 0..31, which would select another ETC2 mode.
ColourBlock differential(const BlockTexels& texels, bool flipped) {
  const auto first = halfTexels(flipped, 0);
  const auto second = halfTexels(flipped, 1);
  const auto sumFirst = average(texels, first);
  const auto sumSecond = average(texels, second);
  std::array<int, 3> q{}, delta{}, baseFirst{}, baseSecond{};
  for (int c = 0; c < 3; ++c) {
    q[c] = quantise(sumFirst[c], 5);
    delta[c] = std::clamp(quantise(sumSecond[c], 5) - q[c], -4, 3);
    baseFirst[c] = expand(q[c], 5);
    baseSecond[c] = expand(q[c] + delta[c], 5);
  }
  const HalfFit fitFirst = fitHalf(texels, first, baseFirst);
  const HalfFit fitSecond = fitHalf(texels, second, baseSecond);
  ColourBlock block;
  block.error = fitFirst.error + fitSecond.error;
  for (int c = 0; c < 3; ++c)
    block.bytes[c] = static_cast<std::uint8_t>(q[c] << 3 | (delta[c] & 7));
  block.bytes[3] =
      static_cast<std::uint8_t>(fitFirst.table << 5 | fitSecond.table << 2 | 2 | (flipped ? 1 : 0));
  putIndices(fitFirst, fitSecond, flipped, block.bytes);
  return block;
}

// ETC2's two-colour modes, for blocks where two hues meet (ETC1's modes move
// a half-block's colour in brightness only). Both are read as a differential
// block whose red (T) or, red staying in range, green (H) leaves 0..31; the
// bits the layout leaves free are set to make it so.
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};

// The two groups the block's texels fall into: seeded by its two texels
// farthest apart, each texel to the nearer, then the groups' means.
std::array<std::array<int, 3>, 2> twoColours(const BlockTexels& texels) {
  auto distance = [&texels](int a, int b) {
    int d = 0;
    for (int c = 0; c < 3; ++c)
      d += (texels.rgb[a][c] - texels.rgb[b][c]) * (texels.rgb[a][c] - texels.rgb[b][c]);
    return d;
  };
  int seedA = 0, seedB = 0, farthest = -1;
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b)
      if (const int d = distance(a, b); d > farthest) farthest = d, seedA = a, seedB = b;
  std::array<std::array<int, 3>, 2> sum{};
  std::array<int, 2> count{};
  for (int k = 0; k < 16; ++k) {
    const int group = distance(k, seedA) <= distance(k, seedB) ? 0 : 1;
    ++count[group];
    for (int c = 0; c < 3; ++c) sum[group][c] += texels.rgb[k][c];
  }
  std::array<std::array<int, 3>, 2> q{};
  for (int g = 0; g < 2; ++g)
    for (int c = 0; c < 3; ++c)
      q[g][c] = count[g] ? (sum[g][c] * 15 + count[g] * 255 / 2) / (count[g] * 255) : 0;
  return q;
}

// The error of painting every texel with the nearest of four colours, and the
// chosen 2-bit indices.
long paint(const BlockTexels& texels, const std::array<std::array<int, 3>, 4>& colours,
           std::array<int, 16>& index) {
  long error = 0;
  for (int k = 0; k < 16; ++k) {
    long texelBest = std::numeric_limits<long>::max();
    for (int i = 0; i < 4; ++i) {
      long e = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = colours[i][c] - texels.rgb[k][c];
        e += d * d;
      }
      if (e < texelBest) texelBest = e, index[k] = i;
    }
    error += texelBest;
  }
  return error;
}

std::array<int, 3> shifted(const std::array<int, 3>& colour, int by) {
  return {clamp255(colour[0] + by), clamp255(colour[1] + by), clamp255(colour[2] + by)};
}

std::array<int, 3> expanded4(const std::array<int, 3>& q) {
  return {expand(q[0], 4), expand(q[1], 4), expand(q[2], 4)};
}

void putPaintIndices(const std::array<int, 16>& index, std::array<std::uint8_t, 8>& bytes) {
  std::uint32_t bits = 0;
  for (int k = 0; k < 16; ++k) {
    bits |= static_cast<std::uint32_t>(index[k] >> 1) << (16 + k);
    bits |= static_cast<std::uint32_t>(index[k] & 1) << k;
  }
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(bits >> (24 - 8 * i));
}

// Three free bits above two fixed ones, and one free bit above two more, read
// as a 5-bit value and a 3-bit signed step: the free bits that make the sum
// leave 0..31 (below 0 when the fixed bits are small, else above 31).
std::uint64_t overflowBits(int highFixed, int lowFixed, int highShift, int lowShift) {
  if (highFixed + lowFixed < 4) return std::uint64_t{1} << lowShift;  // 000xx + (1xx = -4..-1)
  return std::uint64_t{7} << highShift;                               // 111xx + (0xx = 0..3)
}

void putBits(std::uint64_t bits, std::array<std::uint8_t, 8>& bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
}

// T: one colour alone, the other and two steps either side of it.
ColourBlock tMode(const BlockTexels& texels, const std::array<std::array<int, 3>, 2>& q) {
  ColourBlock best;
  for (int lone = 0; lone < 2; ++lone) {
    const auto& first = q[lone];
    const auto& second = q[1 - lone];
    for (int d = 0; d < 8; ++d) {
      const auto c1 = expanded4(first), c2 = expanded4(second);
      std::array<int, 16> index{};
      const long error =
          paint(texels, {c1, shifted(c2, kDistances[d]), c2, shifted(c2, -kDistances[d])}, index);
      if (error >= best.error) continue;
      best.error = error;
      std::uint64_t bits = 0;
      bits |= static_cast<std::uint64_t>(first[0] >> 2) << 59;
      bits |= static_cast<std::uint64_t>(first[0] & 3) << 56;
      bits |= static_cast<std::uint64_t>(first[1]) << 52 | static_cast<std::uint64_t>(first[2])
                                                               << 48;
      bits |= static_cast<std::uint64_t>(second[0]) << 44 | static_cast<std::uint64_t>(second[1])
                                                                << 40;
      bits |= static_cast<std::uint64_t>(second[2]) << 36;
      bits |= static_cast<std::uint64_t>(d >> 1) << 34 | std::uint64_t{1} << 33 |
              static_cast<std::uint64_t>(d & 1) << 32;
      // Red reads as bits 63..59, its step as 58..56.
      bits |= overflowBits(first[0] >> 2, first[0] & 3, 61, 58);
      putBits(bits, best.bytes);
      putPaintIndices(index, best.bytes);
    }
  }
  return best;
}

// H: two colours, each with a step either side. The distance's lowest bit is
// which colour is the larger as a 12-bit number, so the colours are swapped to
// give the bit wanted.
ColourBlock hMode(const BlockTexels& texels, const std::array<std::array<int, 3>, 2>& q) {
  ColourBlock best;
  auto value = [](const std::array<int, 3>& c) { return c[0] << 8 | c[1] << 4 | c[2]; };
  for (int d = 0; d < 8; ++d) {
    const bool firstLarger = (d & 1) != 0;
    if (value(q[0]) == value(q[1]) && !firstLarger) continue;
    const bool swap = (value(q[0]) >= value(q[1])) != firstLarger;
    const auto& first = q[swap ? 1 : 0];
    const auto& second = q[swap ? 0 : 1];
    const auto c1 = expanded4(first), c2 = expanded4(second);
    const int step = kDistances[d];
    std::array<int, 16> index{};
    const long error = paint(
        texels, {shifted(c1, step), shifted(c1, -step), shifted(c2, step), shifted(c2, -step)},
        index);
    if (error >= best.error) continue;
    best.error = error;
    const int g1 = first[1], b1 = first[2];
    std::uint64_t bits = 0;
    bits |= static_cast<std::uint64_t>(first[0]) << 59;
    bits |= static_cast<std::uint64_t>(g1 >> 1) << 56 | static_cast<std::uint64_t>(g1 & 1) << 52;
    bits |= static_cast<std::uint64_t>(b1 >> 3) << 51 | static_cast<std::uint64_t>(b1 & 7) << 47;
    bits |= static_cast<std::uint64_t>(second[0]) << 43 | static_cast<std::uint64_t>(second[1])
                                                              << 39;
    bits |= static_cast<std::uint64_t>(second[2]) << 35;
    bits |= static_cast<std::uint64_t>(d >> 2) << 34 | std::uint64_t{1} << 33 |
            static_cast<std::uint64_t>((d >> 1) & 1) << 32;
    // Red (bits 63..59, step 58..56) must stay in range: bit 63 set when the
    // step would take it below 0. Green (55..51, step 50..48) must leave it.
    const int red = first[0];
    const int redStep = (g1 >> 1) >= 4 ? (g1 >> 1) - 8 : (g1 >> 1);
    if (red + redStep < 0) bits |= std::uint64_t{1} << 63;
    bits |= overflowBits(static_cast<int>((bits >> 51) & 3), static_cast<int>((bits >> 48) & 3), 53,
                         50);
    putBits(bits, best.bytes);
    putPaintIndices(index, best.bytes);
  }
  return best;
}

std::array<std::uint8_t, 8> encodeColour(const BlockTexels& texels) {
  ColourBlock best;
  for (bool flipped : {false, true}) {
    for (const ColourBlock& block : {individual(texels, flipped), differential(texels, flipped)})
      if (block.error < best.error) best = block;
  }
  const auto colours = twoColours(texels);
  for (const ColourBlock& block : {tMode(texels, colours), hMode(texels, colours)})
    if (block.error < best.error) best = block;
  return best.bytes;
}

struct AlphaFit {
  long error = std::numeric_limits<long>::max();
  int base = 0;
  int multiplier = 1;
  int table = 0;
  std::array<int, 16> index{};
};

AlphaFit fitAlpha(const int* alpha, int base, int multiplier, int table) {
  const auto& steps = engine::kEacSteps[table];
  AlphaFit fit;
  fit.base = base;
  fit.multiplier = multiplier;
  fit.table = table;
  fit.error = 0;
  for (int k = 0; k < 16; ++k) {
    long texelBest = std::numeric_limits<long>::max();
    for (int i = 0; i < 8; ++i) {
      const int value = clamp255(base + steps[i] * multiplier);
      long e = (value - alpha[k]) * (value - alpha[k]);
      if ((alpha[k] == 255 || alpha[k] == 0) && value != alpha[k]) e += kEndMissed;
      if (e < texelBest) texelBest = e, fit.index[k] = i;
    }
    fit.error += texelBest;
  }
  return fit;
}

// The base, multiplier and table that come closest, searched around the ones
// that span the block's range with each table (and those that reach an end
// exactly, where the block has one).
std::array<std::uint8_t, 8> encodeAlpha(const int* alpha) {
  const int low = *std::min_element(alpha, alpha + 16);
  const int high = *std::max_element(alpha, alpha + 16);
  AlphaFit best;
  if (low == high) {
    // A table with a step of 0 gives the value exactly.
    best = fitAlpha(alpha, low, 1, 13);
  } else {
    for (int table = 0; table < 16; ++table) {
      const auto& steps = engine::kEacSteps[table];
      const int span = steps[7] - steps[3];
      const int spanning = std::clamp((high - low + span / 2) / span, 1, 15);
      for (int multiplier = std::max(1, spanning - 2); multiplier <= std::min(15, spanning + 2);
           ++multiplier) {
        const int centre = (low + high - (steps[3] + steps[7]) * multiplier) / 2;
        int bases[9] = {centre - 3, centre - 2, centre - 1, centre, centre + 1,
                        centre + 2, centre + 3, centre,     centre};
        if (high == 255) bases[7] = 255 - steps[7] * multiplier;
        if (low == 0) bases[8] = -steps[3] * multiplier;
        for (int base : bases) {
          const AlphaFit fit = fitAlpha(alpha, std::clamp(base, 0, 255), multiplier, table);
          if (fit.error < best.error) best = fit;
        }
      }
    }
  }
  std::array<std::uint8_t, 8> bytes{};
  bytes[0] = static_cast<std::uint8_t>(best.base);
  bytes[1] = static_cast<std::uint8_t>(best.multiplier << 4 | best.table);
  std::uint64_t bits = 0;
  for (int k = 0; k < 16; ++k) bits |= static_cast<std::uint64_t>(best.index[k]) << (45 - 3 * k);
  for (int i = 0; i < 6; ++i) bytes[2 + i] = static_cast<std::uint8_t>(bits >> (40 - 8 * i));
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodeEtc2(const std::uint8_t* rgba, int width, int height,
                                     bool withAlpha) {
  std::vector<std::uint8_t> blocks;
  blocks.reserve(static_cast<std::size_t>(width / 4) * (height / 4) * (withAlpha ? 16 : 8));
  for (int y = 0; y < height; y += 4)
    for (int x = 0; x < width; x += 4) {
      const BlockTexels texels = gather(rgba, width, x, y);
      if (withAlpha) {
        const auto alpha = encodeAlpha(texels.alpha);
        blocks.insert(blocks.end(), alpha.begin(), alpha.end());
      }
      const auto colour = encodeColour(texels);
      blocks.insert(blocks.end(), colour.begin(), colour.end());
    }
  return blocks;
}

}  // namespace assetgen
