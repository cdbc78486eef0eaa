#pragma once
// The distance sign's face: every place's texture has the same layout, so the
// one board model shows whichever texture the sign is given.

#include "common/Palette.h"

namespace models {

struct SignFace {
  assetgen::Palette palette;
  assetgen::Swatch text;   // the painted face with the distance
  assetgen::Swatch frame;  // the board's edges and back
};

// Place 1 is the start; places 2..8 mark 200, 350, 500, 700, 1000, 1200, 1500 m.
SignFace signFace(int place);

}  // namespace models
