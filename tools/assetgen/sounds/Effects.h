#pragma once
// The sound effects, each made by a small recipe of its own that sounds like its
// name (a blip for a button, a horn, a crash, an engine hum ...).

#include <string>

#include "sounds/Synth.h"

namespace assetgen::sounds {

// The effect for a file of the catalogue, exactly `seconds` long (mono); empty
// for a name without a recipe.
Samples makeEffect(const std::string& file, double seconds);

}  // namespace assetgen::sounds
