/*
 * Turns a colour into a veil, folds two stacked veils into one and applies a veil to a colour,
 * working in 0..1 floats and rounding to bytes only at the end.
 */
#include "engine/render/Veil.h"

#include <cmath>

namespace engine {
namespace {

std::uint8_t toByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace

Veil Veil::of(Color4B colour) {
  return {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
}

Veil Veil::then(const Veil& above) const {
  if (!any()) return above;
  if (!above.any()) return *this;
  // (c(1 - w1) + v1 w1)(1 - w2) + v2 w2 = c(1 - w) + v w.
  const float kept = (1 - weight) * (1 - above.weight);
  // Two half-weight veils keep 0.25, so the total is 0.75, with shares of 1/3 for the lower and
  // 2/3 for the upper.
  const float total = 1 - kept;
  const float mine = weight * (1 - above.weight) / total;
  const float theirs = above.weight / total;
  return {r * mine + above.r * theirs, g * mine + above.g * theirs, b * mine + above.b * theirs,
          total};
}

Color4B Veil::over(Color4B colour) const {
  const auto mix = [this](std::uint8_t channel, float target) {
    return toByte(channel / 255.0f * (1 - weight) + target * weight);
  };
  return {mix(colour.r, r), mix(colour.g, g), mix(colour.b, b), mix(colour.a, 1)};
}

}  // namespace engine
