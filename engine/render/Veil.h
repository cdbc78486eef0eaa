#pragma once
// A translucent colour over the whole frame (the pause overlay's wash, a
// scene fade half way): what it does to each pixel under it is
//   c -> c * (1 - weight) + colour * weight,
// the same affine map wherever the pixel came from. A backend that applies it
// to everything drawn under the veil (and to the clear colour) makes the same
// picture as blending the veil over it, without shading every pixel once more;
// blended work under it stays right because the map commutes with blending.
// Veils over veils are one map again (`then`).

#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

struct Veil {
  float r = 0, g = 0, b = 0;  // 0..1
  float weight = 0;           // 0: no veil

  // The veil a blended colour quad of `colour` over the whole frame makes.
  static Veil of(Color4B colour);
  bool any() const { return weight > 0; }
  // This veil with `above` laid over it, as one.
  Veil then(const Veil& above) const;
  // A colour under the veil, as an 8-bit channel would hold it (alpha too:
  // the veil is blended onto the frame's alpha as well).
  Color4B over(Color4B colour) const;
  bool operator==(const Veil&) const = default;
};

}  // namespace engine
