#pragma once
// The game's tunes: short cheerful loops composed from a recipe each (key,
// chords, instruments, groove) and rendered so that their end runs into their start.

#include <string>

#include "sounds/Synth.h"

namespace assetgen::sounds {

struct Stereo {
  Samples left, right;
};

// The tune for a music file of the catalogue, exactly `seconds` long; empty
// channels for a name without a recipe.
Stereo composeTune(const std::string& file, double seconds);

}  // namespace assetgen::sounds
