#pragma once
// Measures a 3D model: the axis-aligned box of its vertex positions, with every
// node transform of the model's scene applied. Models are glTF 2.0 binary
// content, whatever the file's extension.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

// Nothing (with a log line) when the bytes are not a readable model or it has
// no vertex positions.
std::optional<Aabb> readModelBounds(const std::vector<unsigned char>& bytes,
                                    const std::string& name);

// The same for a file found through FileUtils.
std::optional<Aabb> readModelBoundsFromFile(const std::string& fileName);

}  // namespace engine
